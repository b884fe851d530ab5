#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <optional>

#include "platform/layout/Geometry.h"

struct wp_viewporter;
struct wp_viewport;
struct wl_surface;

namespace olvero {

class PrivateRegistry;

// The compositor's cropping and scaling of one window's buffer (wp_viewporter): where the
// compositor offers it, the part of the buffer a drawing at a fractional scale fills is shown
// over the window's whole size, one buffer pixel a device pixel.
class SurfaceViewport {
 public:
  // Offered: on Wayland, where the compositor has the global.
  explicit SurfaceViewport(GdkDisplay* display);
  ~SurfaceViewport();
  SurfaceViewport(const SurfaceViewport&) = delete;
  SurfaceViewport& operator=(const SurfaceViewport&) = delete;

  bool offered() const { return viewporter_ != nullptr; }
  // Shows `source` (in the surface's points before scaling) of the window's next buffer over
  // `destination`; with no source, the buffer as it is. Takes effect with the surface's next
  // commit, which GTK makes after the paint this is called from.
  void show(GdkWindow* window, std::optional<Size> source, Size destination);
  // The window's surface is gone (GTK 3 destroys it when the window is hidden).
  void drop();

 private:
  std::unique_ptr<PrivateRegistry> registry_;
  wp_viewporter* viewporter_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  wl_surface* surface_ = nullptr;
};

}  // namespace olvero
