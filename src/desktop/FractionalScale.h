#pragma once

#include <optional>
#include <string>

#include "platform/layout/Geometry.h"

namespace olvero {

// What a Wayland compositor says of one output: its current mode in device pixels, whether it
// is turned a quarter (so the mode's width runs down the screen), its size in the session's
// logical pixels (xdg-output), and the whole scale it announces (wl_output). A compositor
// announces a fractional scale (1.25, 1.5) as the next whole one; the two sizes tell the real
// one, except where the compositor does not size outputs in logical pixels at all (mutter's
// physical layout), which gives the mode as the logical size.
struct OutputPixels {
  Size mode;
  bool quarterTurned = false;
  Size logical;
  int announced = 1;
};

// The output's scale, in steps of 1/120 (the finest a compositor states); the announced one
// where the logical size is the mode; none when either size is missing or the two disagree
// between width and height.
std::optional<double> outputScale(const OutputPixels& output);

// How a widget is drawn into the toolkit's buffer, of `bufferScale` device pixels per point.
struct SurfaceDrawing {
  // Device pixels per point the widget is drawn at, from the buffer's top-left corner.
  double scale = 1;
  // Where the output's scale is below the buffer's and the compositor can crop and scale a
  // buffer (wp_viewporter): the part of the buffer that holds the drawing, in the surface's
  // points before scaling, shown over the widget's whole size, one buffer pixel per device
  // pixel. None: the buffer is shown as it is, scaled by the compositor from `bufferScale`.
  std::optional<Size> source;
  bool operator==(const SurfaceDrawing&) const = default;
};

// Drawn at the output's scale where it is fractional and below the buffer's (GTK 3 rounds it up)
// and the compositor offers the viewport; else at the buffer's scale.
SurfaceDrawing surfaceDrawing(Size widget, int bufferScale, std::optional<double> outputScale, bool viewporter);

// A monitor's scale as `desktop doctor` says it, after "at ": "scale 2", or at a fractional
// scale what the toolkit is told and how the widgets are drawn.
std::string monitorScaleText(int toolkitScale, std::optional<double> outputScale, bool viewporter);

}  // namespace olvero
