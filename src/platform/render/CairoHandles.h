#pragma once

#include <cairo.h>

#include <memory>
#include <string_view>

namespace olvero {

// Thin owners of Cairo's objects. Each checks the object's status when it takes it over and
// when asked to, and throws a RenderError naming the step and Cairo's reason; a status is
// never dropped.

// Throws when `status` is not success: "<step>: <Cairo's description>".
void checkCairoStatus(cairo_status_t status, std::string_view step);

class CairoSurface {
 public:
  // Takes over `surface` (which Cairo never returns as null; a failed one carries its status).
  CairoSurface(cairo_surface_t* surface, std::string_view step);

  cairo_surface_t* get() const { return surface_.get(); }
  // Flushes pending drawing, and for a stream surface writes everything out; checks status.
  void finish(std::string_view step);
  void check(std::string_view step) const;

 private:
  struct Destroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };
  std::unique_ptr<cairo_surface_t, Destroy> surface_;
};

class CairoContext {
 public:
  explicit CairoContext(const CairoSurface& surface);

  cairo_t* get() const { return context_.get(); }
  void check(std::string_view step) const;

 private:
  struct Destroy {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
  };
  std::unique_ptr<cairo_t, Destroy> context_;
};

class CairoPattern {
 public:
  CairoPattern(cairo_pattern_t* pattern, std::string_view step);

  cairo_pattern_t* get() const { return pattern_.get(); }

 private:
  struct Destroy {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
  };
  std::unique_ptr<cairo_pattern_t, Destroy> pattern_;
};

class CairoFontOptions {
 public:
  CairoFontOptions();

  cairo_font_options_t* get() const { return options_.get(); }

 private:
  struct Destroy {
    void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
  };
  std::unique_ptr<cairo_font_options_t, Destroy> options_;
};

// Saves the drawing state and restores it when the scope ends, so a clip or a source set
// inside cannot leak out.
class CairoSavedState {
 public:
  explicit CairoSavedState(cairo_t* context) : context_(context) { cairo_save(context_); }
  ~CairoSavedState() { cairo_restore(context_); }
  CairoSavedState(const CairoSavedState&) = delete;
  CairoSavedState& operator=(const CairoSavedState&) = delete;

 private:
  cairo_t* context_;
};

}  // namespace olvero
