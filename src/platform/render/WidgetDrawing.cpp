#include "platform/render/WidgetDrawing.h"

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
  PangoTextMeasurer measurer;
  const WidgetLayout widget = layoutWidget(view, {environment, displayScale, localization}, measurer);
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

void prepareTextDrawing() {
  PangoTextMeasurer measurer;
  for (const auto weight :
       {std::optional<Font::Weight>(), std::optional(Font::Weight::medium), std::optional(Font::Weight::semibold)}) {
    measurer.measure("Reminders 09:30", Font::system(13, weight), kUnlimitedWidth, std::nullopt);
  }
}

void traceWidgetOutline(cairo_t* context, WidgetFamily family) {
  tracePath(context, roundedRectanglePath({{0, 0}, widgetSize(family)}, kWidgetShape));
}

}  // namespace olvero
