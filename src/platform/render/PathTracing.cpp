/*
 * Replays each element of a Path onto a Cairo context in order, mapping moves, lines, cubic curves
 * and closes to the matching Cairo calls; nothing is stroked or filled, so the caller decides what
 * the path is for.
 */
#include "platform/render/PathTracing.h"

#include "platform/views/Overloaded.h"

namespace olvero {

void tracePath(cairo_t* context, const Path& path) {
  for (const PathElement& element : path) {
    std::visit(Overloaded{
                   [&](const path::MoveTo& move) { cairo_move_to(context, move.point.x, move.point.y); },
                   [&](const path::LineTo& line) { cairo_line_to(context, line.point.x, line.point.y); },
                   [&](const path::CurveTo& curve) {
                     // Cairo takes both control points first and the end point last.
                     cairo_curve_to(context, curve.control1.x, curve.control1.y, curve.control2.x, curve.control2.y,
                                    curve.point.x, curve.point.y);
                   },
                   [&](const path::Close&) { cairo_close_path(context); },
               },
               element);
  }
}

}  // namespace olvero
