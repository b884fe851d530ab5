#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/layout/TextMeasurer.h"

namespace olvero::testing {

// Text measured without fonts, so that layout tests do not depend on what is installed: every
// character (Unicode scalar) is half its font size wide and a line is 1.25 font sizes high.
// Lines break at any character; a line limit keeps that many lines.
class FixedAdvanceTextMeasurer final : public TextMeasurer {
 public:
  static constexpr double kAdvance = 0.5;
  static constexpr double kLineHeight = 1.25;

  TextMeasurement measure(const std::string& text, const Font& font, double width,
                          std::optional<int> lineLimit) override {
    const auto characters =
        static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    const double advance = font.size * kAdvance;
    const double perLine = std::isinf(width) ? characters : std::max(1.0, std::floor(width / advance + 1e-9));
    const int needed = std::max(1, static_cast<int>(std::ceil(characters / perLine)));
    const int lines = lineLimit ? std::min(needed, *lineLimit) : needed;
    const double widest = std::min(characters, perLine) * advance;
    return {{widest, lines * font.size * kLineHeight}, lines, lines < needed};
  }
};

}  // namespace olvero::testing
