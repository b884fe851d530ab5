#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "desktop/DesktopModuleApi.h"
#include "platform/render/CairoHandles.h"
#include "platform/views/EnvironmentValues.h"
#include "platform/views/View.h"

namespace olvero {

// A widget's view drawn off screen while the toolkit starts: the view, what it was evaluated
// in, and the picture (light scheme, one pixel per point, transparent edge).
struct DrawnAhead {
  View view;
  EnvironmentValues environment;
  CairoSurface image;
};

// What to draw while the toolkit starts: nothing (doctor); each widget's placeholder once (the
// host, for the fonts and glyphs alone); or every preview of the gallery, in its order, whose
// pictures the gallery then paints as they are.
enum class DrawAhead { nothing, placeholders, previews };

// The one start of the toolkit, for the host, the gallery and doctor:
// 1. drawing is Cairo alone (GDK_GL=disable): without it, the first GTK process on an X server
//    probes OpenGL for tens of megabytes and a fifth of a second;
// 2. fontconfig's configuration, the font files and the widgets' glyphs load on a thread of
//    their own while the toolkit connects to the display (and GIO's worker thread to the session
//    bus): the first frame waits for the slower of the two, not for both in turn;
// 3. the display is opened, and the toolkit's own widgets are laid out in the widgets' language's
//    direction. Should an X server go away later, the process ends with status 1, saying so.
// Nothing else draws with the renderer until `finishDrawingAhead` returns.
class ToolkitStart {
 public:
  ToolkitStart(const DesktopHostOptions& options, DrawAhead ahead);
  ToolkitStart(const ToolkitStart&) = delete;
  ToolkitStart& operator=(const ToolkitStart&) = delete;

  // Opens the display; the message `command` gives when it cannot.
  std::optional<std::string> openDisplay(std::string_view command);
  // The pictures drawn ahead (nothing where drawing failed: the window's own drawing reports it).
  std::vector<std::optional<DrawnAhead>> finishDrawingAhead();

 private:
  const DesktopHostOptions& options_;
  std::vector<std::optional<DrawnAhead>> drawn_;
  std::jthread thread_;
};

}  // namespace olvero
