#include "desktop/FractionalScale.h"

#include <array>
#include <charconv>
#include <cmath>

namespace olvero {
namespace {

// wp_fractional_scale_v1 states scales in 120ths; a logical size rounded to whole pixels makes
// the ratio a little off (1366 / 911), and the nearest 120th is the scale meant.
constexpr double kScaleSteps = 120;
// Width and height may be rounded apart by a pixel each; beyond that they describe no one scale.
constexpr double kLargestDisagreement = 2.0 / kScaleSteps;

}  // namespace

std::optional<double> outputScale(const OutputPixels& output) {
  const Size mode =
      output.quarterTurned ? Size{output.mode.height, output.mode.width} : Size{output.mode.width, output.mode.height};
  if (!(mode.width > 0 && mode.height > 0 && output.logical.width > 0 && output.logical.height > 0)) {
    return std::nullopt;
  }
  if (mode == output.logical) return output.announced;
  const double across = mode.width / output.logical.width;
  const double down = mode.height / output.logical.height;
  if (std::abs(across - down) > kLargestDisagreement) return std::nullopt;
  return std::round(across * kScaleSteps) / kScaleSteps;
}

SurfaceDrawing surfaceDrawing(Size widget, int bufferScale, std::optional<double> outputScale, bool viewporter) {
  const double buffer = bufferScale;
  // A whole scale is announced as it is: GTK draws at it already.
  const bool fractional = outputScale && *outputScale > 0 && std::floor(*outputScale) != *outputScale;
  if (!viewporter || !fractional || *outputScale >= buffer) return {.scale = buffer, .source = std::nullopt};
  return {.scale = *outputScale,
          .source = Size{widget.width * *outputScale / buffer, widget.height * *outputScale / buffer}};
}

std::string monitorScaleText(int toolkitScale, std::optional<double> outputScale, bool viewporter) {
  if (!outputScale || *outputScale == toolkitScale) return "scale " + std::to_string(toolkitScale);
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), *outputScale).ptr;
  const std::string scale(text.data(), end);
  const SurfaceDrawing drawing = surfaceDrawing({1, 1}, toolkitScale, outputScale, viewporter);
  if (drawing.source) {
    return "scale " + scale + " (GTK is told " + std::to_string(toolkitScale) + "; the widgets are drawn at " + scale +
           " and shown pixel for pixel through the compositor's viewport)";
  }
  return "scale " + scale + " (GTK is told " + std::to_string(toolkitScale) +
         " and the compositor scales its drawing: it offers no viewport)";
}

}  // namespace olvero
