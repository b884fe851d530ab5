/*
 * Lays out a widget and draws it with Cairo, onto a given context or a new image. drawWidgetInto
 * uses one PangoTextMeasurer for both layout and drawing, optionally paints the background
 * unclipped, then draws background and content clipped to the widget's rounded shape.
 * drawWidgetImage sizes an image to the widget around it, prepareTextDrawing warms fonts, and
 * traceWidgetOutline adds the outline path.
 */
#include "platform/render/WidgetDrawing.h"

#include <cmath>
#include <vector>

#include "platform/layout/WidgetCanvas.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/LayoutDrawing.h"
#include "platform/render/PangoTextMeasurer.h"
#include "platform/render/PathTracing.h"

namespace olvero {
namespace {

constexpr double kUnlimitedWidth = 1e6;

}  // namespace

void drawWidgetInto(cairo_t* context, const View& view, const EnvironmentValues& environment, double displayScale,
                    WidgetEdge edge, const LocalizationTable& localization) {
  PangoTextMeasurer measurer(environment.layoutDirection);
  const WidgetLayout widget = layoutWidget(view, {environment, displayScale, localization}, measurer);
  // Painted here unclipped and again below as the first clipped layer, so inside the outline it
  // still lies under the content.
  if (edge == WidgetEdge::background && widget.background) {
    drawLayout(context, *widget.background, environment.colorScheme, displayScale, measurer);
  }
  std::vector<const LayoutNode*> layers;
  if (widget.background) layers.push_back(&*widget.background);
  layers.push_back(&widget.content);
  drawClippedLayouts(context, {{0, 0}, widget.size}, kWidgetShape, layers, environment.colorScheme, displayScale,
                     measurer);
  checkCairoStatus(cairo_status(context), "drawing the widget");
}

CairoSurface drawWidgetImage(const View& view, const EnvironmentValues& environment, double displayScale,
                             WidgetEdge edge, const LocalizationTable& localization) {
  const Size size = widgetSize(environment.widgetFamily);
  // Pixel sizes round up: 170 points at scale 1.5 is 255 pixels, and 170.2 points gives 256.
  CairoSurface image(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(size.width * displayScale)),
                                 static_cast<int>(std::ceil(size.height * displayScale))),
      "creating the image");
  {
    // The context lives only in this block, which ends before the device scale is set.
    const CairoContext context(image);
    // Scaled in user space, as every drawing of a widget is; the device scale is only for whoever
    // paints the image.
    cairo_scale(context.get(), displayScale, displayScale);
    drawWidgetInto(context.get(), view, environment, displayScale, edge, localization);
  }
  cairo_surface_set_device_scale(image.get(), displayScale, displayScale);
  return image;
}

void prepareTextDrawing() {
  PangoTextMeasurer measurer;
  for (const auto weight :
       {std::optional<Font::Weight>(), std::optional(Font::Weight::medium), std::optional(Font::Weight::semibold)}) {
    // Measuring a sample at each of the three weights makes Pango load every face the widgets draw
    // with.
    measurer.measure("Reminders 09:30", Font::system(13, weight), kUnlimitedWidth, std::nullopt);
  }
}

void traceWidgetOutline(cairo_t* context, WidgetFamily family) {
  tracePath(context, roundedRectanglePath({{0, 0}, widgetSize(family)}, kWidgetShape));
}

}  // namespace olvero
