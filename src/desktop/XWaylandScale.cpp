/*
 * Turns what a GNOME session reports about scaling into the whole-number scale GTK should draw X11
 * widgets at, plus a sentence saying why. The sources are tried in a fixed order: GDK_SCALE, then
 * Mutter's configuration, then scaling-factor. The first that applies decides.
 */
#include "desktop/XWaylandScale.h"

#include <array>
#include <charconv>
#include <cmath>

namespace olvero {
namespace {

std::string scaleText(double scale) {
  // 2 rather than 2.000000; 1.5 and 1.25 as they are.
  std::array<char, 32> text{};
  // to_chars without a precision writes the shortest text that reads back to the same double.
  const auto end = std::to_chars(text.data(), text.data() + text.size(), scale).ptr;
  return {text.data(), end};
}

}  // namespace

ToolkitScale chooseToolkitScale(const SessionScale& session) {
  // A set GDK_SCALE leaves the scale unset because the toolkit reads the variable itself. An empty
  // one falls through to the next source.
  if (session.gdkScale && !session.gdkScale->empty()) {
    return {.scale = std::nullopt, .said = "GDK_SCALE=" + *session.gdkScale + " from the environment"};
  }
  if (session.mutterScale && *session.mutterScale > 0) {
    const double scale = *session.mutterScale;
    const std::string found = "Mutter's display configuration gives the primary monitor scale " + scaleText(scale);
    if (session.logicalLayout) {
      return {.scale = std::nullopt,
              .said = found +
                      " in its logical layout: X11 windows are drawn at 1 and mutter scales them up (blurred "
                      "above 1); the GNOME Shell extension's Wayland windows are drawn at the monitor's scale"};
    }
    // The 1e-6 keeps float noise from rounding up a whole scale: 2.0000001 gives ceil(1.9999991) =
    // 2, not 3. A scale of 1.5 gives 2, which differs from 1.5 and takes the rounded-up message. A
    // scale of 1.0 gives 1 and stays unset.
    const int drawn = static_cast<int>(std::ceil(scale - 1e-6));
    if (drawn < 2) return {.scale = std::nullopt, .said = found + ": the widgets are drawn at 1"};
    if (drawn != scale) {
      return {.scale = drawn,
              .said = found + ": the widgets are drawn at " + std::to_string(drawn) +
                      ", the next whole scale (sharp, a little larger)"};
    }
    return {.scale = drawn, .said = found + ": the widgets are drawn at " + std::to_string(drawn)};
  }
  // Factors 0 (the session's choice) and 1 fall through to the toolkit's own scale.
  if (session.scalingFactor && *session.scalingFactor >= 2) {
    return {.scale = static_cast<int>(*session.scalingFactor),
            .said = "org.gnome.desktop.interface scaling-factor is " + std::to_string(*session.scalingFactor) +
                    ": the widgets are drawn at " + std::to_string(*session.scalingFactor)};
  }
  return {.scale = std::nullopt,
          .said =
              "neither GDK_SCALE nor Mutter's display configuration nor scaling-factor gives a scale: the "
              "toolkit's own (XSETTINGS, else 1)"};
}

}  // namespace olvero
