/*
 * Implements the throwing status checks for the Cairo owners. Each constructor checks the adopted
 * object at once, and a surface or context can be checked again later under a step name that ends
 * up in the RenderError message.
 */
#include "platform/render/CairoHandles.h"

#include <string>

#include "platform/render/RenderError.h"

namespace olvero {

void checkCairoStatus(cairo_status_t status, std::string_view step) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw RenderError(std::string(step) + ": " + cairo_status_to_string(status));
  }
}

CairoSurface::CairoSurface(cairo_surface_t* surface, std::string_view step) : surface_(surface) { check(step); }

void CairoSurface::finish(std::string_view step) {
  // Cairo reports a failed finish through the surface's status, so that status is read right
  // after.
  cairo_surface_finish(surface_.get());
  check(step);
}

void CairoSurface::check(std::string_view step) const { checkCairoStatus(cairo_surface_status(surface_.get()), step); }

// A failed cairo_create still returns a context, one in an error state, so its status is checked
// rather than its pointer.
CairoContext::CairoContext(const CairoSurface& surface) : context_(cairo_create(surface.get())) {
  check("creating a drawing context");
}

void CairoContext::check(std::string_view step) const { checkCairoStatus(cairo_status(context_.get()), step); }

CairoPattern::CairoPattern(cairo_pattern_t* pattern, std::string_view step) : pattern_(pattern) {
  checkCairoStatus(cairo_pattern_status(pattern_.get()), step);
}

CairoFontOptions::CairoFontOptions() : options_(cairo_font_options_create()) {
  checkCairoStatus(cairo_font_options_status(options_.get()), "creating font options");
}

}  // namespace olvero
