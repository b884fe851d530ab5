// Arbitrary bytes as a widget's stored document, to a drawn widget: the first byte picks the
// widget, size and scheme, the rest is the document. One input draws one of the twelve; the
// fuzzer's mutations of that byte reach all of them.
//
// Every input draws onto one image kept for the whole run, cleared first, as the desktop host
// draws onto its windows (drawWidgetInto, the drawing `render` uses too). A new image and its
// PNG for each input cost ten times the drawing: half a megabyte mapped and unmapped under
// AddressSanitizer, then compressed, the same work whatever the document says. The PNG encoder
// is the tests' to check, on every picture `render` writes.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "DocumentEntries.h"
#include "platform/layout/WidgetCanvas.h"
#include "platform/render/WidgetDrawing.h"

// fontconfig keeps the configuration it reads on first use until the process ends; it is
// freed only by FcFini, which nothing may call while Pango can still reach fonts.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// An image the size of the largest widget, at one pixel per point.
cairo_surface_t* canvas() {
  static const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface = [] {
    const olvero::Size size = olvero::widgetSize(olvero::WidgetFamily::systemLarge);
    return std::unique_ptr<cairo_surface_t, SurfaceDeleter>(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size.width), static_cast<int>(size.height)));
  }();
  return surface.get();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  olvero::prepareTextDrawing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto& widgets = olvero::bundleWidgets();
  const std::size_t index = choice % widgets.size();
  const olvero::WidgetFamily family = olvero::kAllWidgetFamilies[(choice >> 1) % 3];
  const olvero::ColorScheme scheme = olvero::kAllColorSchemes[(choice >> 3) & 1];
  const olvero::EnvironmentValues environment{.colorScheme = scheme, .widgetFamily = family};
  const olvero::AnyEntry entry = olvero::storedDocumentEntry(index, bytes, family);
  const olvero::View view = widgets[index].content(entry, environment);

  const std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(canvas()));
  cairo_set_operator(context.get(), CAIRO_OPERATOR_CLEAR);
  cairo_paint(context.get());
  cairo_set_operator(context.get(), CAIRO_OPERATOR_OVER);
  // A Cairo or Pango failure throws and ends the run.
  olvero::drawWidgetInto(context.get(), view, environment, 1, olvero::WidgetEdge::transparent);
  return 0;
}
