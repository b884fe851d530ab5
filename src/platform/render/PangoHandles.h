#pragma once

#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace olvero {

// Owners of Pango's reference-counted objects (font maps, contexts, layouts).
struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct FontDescriptionFree {
  void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;

}  // namespace olvero
