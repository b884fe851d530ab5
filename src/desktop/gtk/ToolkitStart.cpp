#include "desktop/gtk/ToolkitStart.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "desktop/gtk/ToolkitDirection.h"
#include "platform/layout/WidgetCanvas.h"
#include "platform/render/WidgetDrawing.h"

namespace olvero {
namespace {

std::optional<DrawnAhead> drawAhead(const DesktopHostOptions& options, const WidgetConfiguration& widget,
                                    WidgetFamily family, DrawAhead ahead) {
  const TimelineProviderContext context{.family = family,
                                        .isPreview = true,
                                        .now = options.startAt ? fixedClock(*options.startAt) : systemClock(),
                                        .defaults = options.store};
  const EnvironmentValues environment = options.environment(ColorScheme::light, family);
  try {
    View view = widget.content(ahead == DrawAhead::previews ? widget.snapshot(context) : widget.placeholder(context),
                               environment);
    CairoSurface image = drawWidgetImage(view, environment, 1, WidgetEdge::transparent, options.localization);
    return DrawnAhead{std::move(view), environment, std::move(image)};
  } catch (const std::exception&) {
    // The first drawing on screen meets the same failure and reports it.
    return std::nullopt;
  }
}

std::vector<std::optional<DrawnAhead>> drawAllAhead(const DesktopHostOptions& options, DrawAhead ahead) {
  std::vector<std::optional<DrawnAhead>> drawn;
  try {
    prepareTextDrawing();
  } catch (const std::exception&) {
    return drawn;
  }
  for (const WidgetConfiguration& widget : *options.widgets) {
    if (ahead == DrawAhead::placeholders) {
      drawAhead(options, widget, WidgetFamily::systemMedium, ahead);
      continue;
    }
    for (const WidgetFamily family : widget.supportedFamilies)
      drawn.push_back(drawAhead(options, widget, family, ahead));
  }
  return drawn;
}

// The X server went away (it ended, or closed the connection): Xlib ends the process after this
// returns, so the process ends here, saying why. GDK's own handler says it only at its message
// level, which the host's stderr does not show.
int onXServerGone(Display* display) noexcept {
  const char* name = DisplayString(display);
  std::fprintf(stderr, "olvero-widgets: lost the connection to the X server %s (it ended or closed the connection)\n",
               name ? name : "");
  std::fflush(stderr);
  _exit(1);
}

}  // namespace

ToolkitStart::ToolkitStart(const DesktopHostOptions& options, DrawAhead ahead) : options_(options) {
  // Before any thread starts: the environment is not to be changed while another reads it.
  setenv("GDK_GL", "disable", 0);
  if (ahead != DrawAhead::nothing) {
    thread_ = std::jthread([this, ahead] { drawn_ = drawAllAhead(options_, ahead); });
  }
}

std::optional<std::string> ToolkitStart::openDisplay(std::string_view command) {
  if (!gtk_init_check(nullptr, nullptr)) {
    return std::string(command) +
           ": cannot open the display (neither WAYLAND_DISPLAY nor DISPLAY reaches a display server)";
  }
  if (GDK_IS_X11_DISPLAY(gdk_display_get_default())) XSetIOErrorHandler(&onXServerGone);
  followLayoutDirection(options_);
  return std::nullopt;
}

std::vector<std::optional<DrawnAhead>> ToolkitStart::finishDrawingAhead() {
  if (thread_.joinable()) thread_.join();
  return std::move(drawn_);
}

}  // namespace olvero
