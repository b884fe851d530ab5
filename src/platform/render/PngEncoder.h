#pragma once

#include <string>

#include "platform/render/CairoHandles.h"

namespace olvero {

// Encodes a Cairo image surface (ARGB32, premultiplied alpha) as a PNG of 8-bit RGBA with
// straight alpha. zlib runs at level 1 and rows go unfiltered: a widget is flat colour, text
// and vertical gradients, whose rows zlib matches well as they are, so on these images
// filtering costs more than half the time and makes the file larger, not smaller; level 1
// against zlib's default costs about a tenth more bytes for a fraction of the time.
// The file records its density (72 dpi × `scale`), so viewers show it at its size in points,
// and nothing that changes between runs: the same pixels give the same bytes.
std::string encodePng(const CairoSurface& image, double scale);

}  // namespace olvero
