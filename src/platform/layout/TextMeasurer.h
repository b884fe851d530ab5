#pragma once

#include <optional>
#include <string>

#include "platform/layout/Geometry.h"
#include "platform/views/Font.h"

namespace olvero {

// How a text sits in the space it is given: its size, and how many lines that takes.
struct TextMeasurement {
  Size size;
  int lineCount = 1;
  bool truncated = false;  // lines were left out, the last one shown cut with "…"
  bool operator==(const TextMeasurement&) const = default;
};

// Measures text for the layout. Injected, because what a text measures is decided by the
// fonts of the machine: production measures with the renderer's fonts, tests with a fixed
// advance so that their frames do not depend on what is installed.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;

  // `text` in `font`, wrapped within `width` (infinite: never wrapped) and, with a line limit,
  // cut to that many lines with "…" at the end of the last. Line breaks in the text start new
  // lines, which the limit counts. The width measured may exceed `width` only when not even
  // one character fits. With a limit and a finite width, the work must stay bounded by the
  // lines shown, however long the text.
  virtual TextMeasurement measure(const std::string& text, const Font& font, double width,
                                  std::optional<int> lineLimit) = 0;
};

}  // namespace olvero
