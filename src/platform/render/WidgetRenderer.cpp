#include "platform/render/WidgetRenderer.h"

#include <cairo-svg.h>

#include <cctype>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "platform/layout/WidgetCanvas.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/LayoutDrawing.h"
#include "platform/render/PangoTextMeasurer.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/RenderError.h"
#include "platform/render/WidgetDrawing.h"
#include "platform/render/WidgetImage.h"

namespace olvero {
namespace {

// The widget's layers clipped to the canvas outline: nothing is drawn outside the widget, and
// outside its corners the image stays transparent.
void drawWidget(const CairoContext& context, const WidgetLayout& widget, const EnvironmentValues& environment,
                double displayScale, PangoTextMeasurer& measurer) {
  std::vector<const LayoutNode*> layers;
  if (widget.background) layers.push_back(&*widget.background);
  layers.push_back(&widget.content);
  drawClippedLayouts(context.get(), {{0, 0}, widget.size}, kWidgetShape, layers, environment.colorScheme, displayScale,
                     measurer);
  context.check("drawing the widget");
}

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    return CAIRO_STATUS_NO_MEMORY;
  }
}

// Cairo names each surface of an SVG document after a counter shared by the whole process
// ("surface6" for the sixth surface made since start-up), so the same drawing made twice reads
// differently. Renumbers them in order of first appearance. Only ids and references to them
// can match: payload text reaches the document as glyph outlines, never as text.
std::string withStableSurfaceIds(const std::string& svg) {
  constexpr std::string_view kName = "surface";
  std::map<std::string, std::string, std::less<>> renamed;
  std::string out;
  out.reserve(svg.size());
  std::size_t at = 0;
  while (true) {
    const std::size_t found = svg.find(kName, at);
    if (found == std::string::npos) break;
    std::size_t end = found + kName.size();
    while (end < svg.size() && std::isdigit(static_cast<unsigned char>(svg[end]))) ++end;
    const bool isId = end > found + kName.size() && found > 0 && (svg[found - 1] == '"' || svg[found - 1] == '#');
    out.append(svg, at, found - at);
    if (isId) {
      const std::string number = svg.substr(found + kName.size(), end - found - kName.size());
      const auto [entry, added] = renamed.try_emplace(number, std::to_string(renamed.size() + 1));
      out.append(kName).append(entry->second);
    } else {
      out.append(svg, found, end - found);
    }
    at = end;
  }
  out.append(svg, at, std::string::npos);
  return out;
}

void checkScale(double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) {
    throw RenderError("rendering: the scale must be a positive number of pixels per point");
  }
}

// The widget laid out with `measurer`, which then draws the texts it measured.
WidgetLayout laidOutWidget(const View& view, const EnvironmentValues& environment, const RenderOptions& options,
                           PangoTextMeasurer& measurer) {
  checkScale(options.scale);
  return layoutWidget(view, {environment, options.scale, options.localization}, measurer);
}

std::string renderSvg(const View& view, const EnvironmentValues& environment, const RenderOptions& options) {
  PangoTextMeasurer measurer(environment.layoutDirection);
  const WidgetLayout widget = laidOutWidget(view, environment, options, measurer);
  std::string out;
  CairoSurface surface(cairo_svg_surface_create_for_stream(appendToString, &out, widget.size.width, widget.size.height),
                       "creating the SVG document");
  // One user unit per point, like a CSS pixel: a browser shows the widget at its size.
  cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
  {
    const CairoContext context(surface);
    drawWidget(context, widget, environment, options.scale, measurer);
  }
  surface.finish("writing the SVG document");
  return withStableSurfaceIds(out);
}

}  // namespace

CairoSurface drawWidgetImage(const View& view, const EnvironmentValues& environment, const RenderOptions& options) {
  checkScale(options.scale);
  return drawWidgetImage(view, environment, options.scale, WidgetEdge::transparent, options.localization);
}

WidgetPicture renderWidget(const View& view, const EnvironmentValues& environment, const RenderOptions& options) {
  const Size size = widgetSize(environment.widgetFamily);
  switch (options.format) {
    case ImageFormat::png: return {encodePng(drawWidgetImage(view, environment, options), options.scale), size};
    case ImageFormat::svg: return {renderSvg(view, environment, options), size};
  }
  throw RenderError("rendering: unknown image format");
}

}  // namespace olvero
