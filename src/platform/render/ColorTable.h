#pragma once

#include "platform/views/Color.h"

namespace olvero {

// The colours the platform names, per colour scheme, as sRGB with alpha (components 0 to 255
// over 255; alpha as a fraction). The one table of them:
//
//   colour            light                   dark
//   primary           (0, 0, 0)               (255, 255, 255)
//   secondary         (60, 60, 67) × 0.6      (235, 235, 245) × 0.6
//   white             (255, 255, 255)         (255, 255, 255)
//   gray              (142, 142, 147)         (142, 142, 147)
//   green             (52, 199, 89)           (48, 209, 88)
//   orange            (255, 149, 0)           (255, 159, 10)
//   windowBackground  (236, 236, 236)         (50, 50, 50)
//   separator         (60, 60, 67) × 0.29     (84, 84, 88) × 0.6
//
// The first six are the platform's phone values. The window background is a neutral grey of
// our own, a light one and a dark one like the desktop's window colour. The separator is the
// colour a `Divider` draws with; no view names it.
SRGBColor resolvedColor(NamedColor color, ColorScheme scheme);
SRGBColor separatorColor(ColorScheme scheme);

// `color` in `scheme`, its opacity factor applied.
SRGBColor resolvedColor(const Color& color, ColorScheme scheme);

}  // namespace olvero
