/*
 * Binds the compositor's viewporter global through a private registry, but only on a Wayland
 * display, and keeps at most one viewport, for the surface last shown. `show` makes that viewport
 * lazily for the window's current surface. It crops the buffer to the top-left `source` rectangle
 * and sets the output size to `destination` in whole points. A missing source or a changed surface
 * drops the viewport first. `drop` and the destructor destroy the viewport before the viewporter
 * it came from.
 */
#include "desktop/gtk/SurfaceViewport.h"

#include <gdk/gdkwayland.h>

#include <cmath>

#include "desktop/gtk/PrivateRegistry.h"
#include "viewporter-client-protocol.h"

namespace olvero {

SurfaceViewport::SurfaceViewport(GdkDisplay* display) {
  // On X11 nothing is bound, so `viewporter_` stays null and `offered` is false.
  if (!GDK_IS_WAYLAND_DISPLAY(display)) return;
  registry_ = std::make_unique<PrivateRegistry>(gdk_wayland_display_get_wl_display(display));
  if (const PrivateRegistry::Global* global = registry_->find(wp_viewporter_interface.name)) {
    // Version 1 of the interface is asked for.
    viewporter_ = static_cast<wp_viewporter*>(registry_->bind(*global, wp_viewporter_interface, 1));
  }
}

SurfaceViewport::~SurfaceViewport() {
  drop();
  if (viewporter_) wp_viewporter_destroy(viewporter_);
}

void SurfaceViewport::drop() {
  if (viewport_) wp_viewport_destroy(viewport_);
  viewport_ = nullptr;
  surface_ = nullptr;
}

void SurfaceViewport::show(GdkWindow* window, std::optional<Size> source, Size destination) {
  if (!viewporter_ || !window || !GDK_IS_WAYLAND_WINDOW(window)) return;
  wl_surface* surface = gdk_wayland_window_get_wl_surface(window);
  // A viewport destroyed, the surface shows its buffer as it is from the next commit.
  if (!source || surface != surface_) drop();
  // Without a source the buffer shows unscaled, so nothing is set; a null surface has nothing to
  // attach to.
  if (!source || !surface) return;
  if (!viewport_) {
    viewport_ = wp_viewporter_get_viewport(viewporter_, surface);
    surface_ = surface;
  }
  wp_viewport_set_source(viewport_, wl_fixed_from_int(0), wl_fixed_from_int(0), wl_fixed_from_double(source->width),
                         wl_fixed_from_double(source->height));
  // The crop keeps fractions as wl_fixed, while the destination is rounded to whole points: 169.5
  // becomes 170.
  wp_viewport_set_destination(viewport_, static_cast<int>(std::lround(destination.width)),
                              static_cast<int>(std::lround(destination.height)));
}

}  // namespace olvero
