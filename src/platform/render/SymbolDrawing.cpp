#include "platform/render/SymbolDrawing.h"

#include <algorithm>
#include <numbers>

#include "platform/render/CairoHandles.h"

namespace olvero {
namespace {

// Every symbol is drawn in a unit square, (0, 0) at its top-left corner.

// Stroke widths as fractions of the square, by font weight.
double strokeWidth(const Font& font) {
  if (!font.weight) return 0.085;
  return *font.weight == Font::Weight::medium ? 0.095 : 0.11;
}

void drawBell(cairo_t* cr) {
  // The body: a dome that runs down straight and flares out to the brim, mirrored about the
  // middle.
  cairo_move_to(cr, 0.5, 0.15);
  cairo_curve_to(cr, 0.33, 0.15, 0.25, 0.28, 0.25, 0.44);
  cairo_line_to(cr, 0.25, 0.6);
  cairo_curve_to(cr, 0.25, 0.67, 0.12, 0.7, 0.12, 0.76);
  cairo_line_to(cr, 0.88, 0.76);
  cairo_curve_to(cr, 0.88, 0.7, 0.75, 0.67, 0.75, 0.6);
  cairo_line_to(cr, 0.75, 0.44);
  cairo_curve_to(cr, 0.75, 0.28, 0.67, 0.15, 0.5, 0.15);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The knob on top and the clapper under the brim.
  cairo_arc(cr, 0.5, 0.12, 0.06, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_arc(cr, 0.5, 0.8, 0.1, 0, std::numbers::pi);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void ring(cairo_t* cr, double width) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.5, 0.5, 0.5 - width / 2 - 0.04, 0, 2 * std::numbers::pi);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void drawClock(cairo_t* cr, double width) {
  ring(cr, width);
  // Hands at ten past twelve-ish: one up, one towards four o'clock.
  cairo_move_to(cr, 0.5, 0.24);
  cairo_line_to(cr, 0.5, 0.5);
  cairo_line_to(cr, 0.68, 0.6);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void drawCheckmarkCircle(cairo_t* cr, double width) {
  ring(cr, width);
  cairo_move_to(cr, 0.3, 0.52);
  cairo_line_to(cr, 0.44, 0.66);
  cairo_line_to(cr, 0.7, 0.36);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A four-pointed star centred at (x, y) reaching `radius` out, its sides drawn in towards the
// middle.
void sparkle(cairo_t* cr, double x, double y, double radius) {
  const double pinch = radius * 0.16;  // how near the centre the sides pass
  cairo_move_to(cr, x, y - radius);
  cairo_curve_to(cr, x + pinch, y - pinch, x + pinch, y - pinch, x + radius, y);
  cairo_curve_to(cr, x + pinch, y + pinch, x + pinch, y + pinch, x, y + radius);
  cairo_curve_to(cr, x - pinch, y + pinch, x - pinch, y + pinch, x - radius, y);
  cairo_curve_to(cr, x - pinch, y - pinch, x - pinch, y - pinch, x, y - radius);
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace

void drawSymbol(cairo_t* context, SystemSymbol symbol, const Rect& box, const Font& font) {
  const double side = std::min(box.size.width, box.size.height);
  if (side <= 0) return;
  CairoSavedState saved(context);
  cairo_translate(context, box.minX() + (box.size.width - side) / 2, box.minY() + (box.size.height - side) / 2);
  cairo_scale(context, side, side);
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  const double width = strokeWidth(font);
  switch (symbol) {
    case SystemSymbol::bellFill: drawBell(context); break;
    case SystemSymbol::clock: drawClock(context, width); break;
    case SystemSymbol::checkmarkCircle: drawCheckmarkCircle(context, width); break;
    case SystemSymbol::sparkle: sparkle(context, 0.5, 0.5, 0.46); break;
    case SystemSymbol::sparkles:
      sparkle(context, 0.4, 0.6, 0.38);
      sparkle(context, 0.78, 0.22, 0.19);
      sparkle(context, 0.84, 0.8, 0.11);
      break;
  }
}

}  // namespace olvero
