#pragma once

#include <cairo.h>

#include "platform/render/CairoHandles.h"
#include "platform/views/EnvironmentValues.h"
#include "platform/views/LocalizationTable.h"
#include "platform/views/View.h"

namespace olvero {

// What lies outside the widget's rounded outline.
enum class WidgetEdge {
  // Nothing: the corners stay as they were (transparent on a cleared surface). What `render`
  // draws.
  transparent,
  // The container background, drawn unclipped under the widget: a window that cannot be
  // transparent and is cut to the outline by a one-bit shape shows its anti-aliased edge pixels
  // blended with the background instead of with black.
  background,
};

// A widget's whole tree drawn into `context`, whose user space is in points with the widget's
// top-left corner at the origin, at `displayScale` device pixels per point: the same layout and
// drawing as `renderWidget`, straight onto a window's surface. Throws RenderError when Cairo or
// Pango fail.
void drawWidgetInto(cairo_t* context, const View& view, const EnvironmentValues& environment, double displayScale,
                    WidgetEdge edge, const LocalizationTable& localization = {});

// The same drawing onto a new image of the widget's size at `displayScale` device pixels per
// point (ARGB32, premultiplied, transparent where nothing is drawn). Its device scale is set, so
// that painted at the origin of a context in points it covers the widget.
CairoSurface drawWidgetImage(const View& view, const EnvironmentValues& environment, double displayScale,
                             WidgetEdge edge, const LocalizationTable& localization = {});

// Loads the system font map and the faces the widgets draw with, so that a first drawing does
// not wait for fontconfig. May run on another thread while the caller does other work, as long
// as nothing draws until it has returned.
void prepareTextDrawing();

// Adds the widget's rounded outline for `family` to the context's path.
void traceWidgetOutline(cairo_t* context, WidgetFamily family);

}  // namespace olvero
