#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "desktop/DesktopModuleApi.h"
#include "desktop/GlibHandles.h"
#include "desktop/gtk/ToolkitStart.h"

namespace olvero {

struct GalleryContents;

// The gallery: a normal window listing the bundle's widgets in bundle order, each with its
// display name, its description and a live preview of every size it comes in, drawn by the
// renderer from the provider's snapshot asked with `isPreview` (the live entry, or the empty one
// when there is no document). Choosing a preview adds that widget in that size to desktop.ini,
// where a running host picks it up. The previews follow the light or dark setting as the widgets
// do; the texts are in the options' language, the snapshots read the options' store.
//
// The host opens it in its own process ("Add Widgets…"), with its own options: a new program
// would be the one on disk, which an upgrade may have replaced or removed.
class GalleryWindow {
 public:
  // Builds and shows the window. `onClosed`: the user closed it; the owner destroys it.
  GalleryWindow(const DesktopHostOptions& options, std::function<void()> onClosed);
  ~GalleryWindow();
  GalleryWindow(const GalleryWindow&) = delete;
  GalleryWindow& operator=(const GalleryWindow&) = delete;

  void present();
  // Paints these pictures, drawn ahead in the previews' order, while they show what is current.
  void paintDrawnAhead(std::vector<std::optional<DrawnAhead>> drawn);

 private:
  static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self) noexcept;

  std::unique_ptr<GalleryContents> gallery_;
  std::function<void()> onClosed_;
  GObjectRef<GtkWidget> window_;
  SignalConnection closed_;
};

// `olvero-widgets desktop gallery`: the gallery in a process of its own. Returns when the window
// is closed.
DesktopAnswer runGallery(const DesktopHostOptions& options);

}  // namespace olvero
