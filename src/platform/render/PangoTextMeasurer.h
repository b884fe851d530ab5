#pragma once

#include <pango/pango.h>

#include <compare>
#include <map>
#include <optional>
#include <string>

#include "platform/layout/TextMeasurer.h"
#include "platform/render/PangoHandles.h"
#include "platform/views/LayoutDirection.h"

namespace olvero {

// Measures text with Pango in the system font, and keeps each text as it measured it so that
// drawing shows exactly the lines that were measured, without shaping the text again. Made for
// one render: it holds every layout it made until it goes. A text is shaped once on one line;
// only when that line does not fit the width offered is it laid out again for that width.
//
// Text is wrapped at word boundaries, inside a word only when one word does not fit; a line
// limit cuts the text at the tail with "…". Glyph positions are not hinted, so a text measures
// the same at every scale.
//
// In a right-to-left layout every text is set flush right. Its paragraph runs in the direction
// of its first letter (Unicode's rule for a paragraph's direction), and right to left when it
// has none, so a translated text reads right to left, "…" ending it on the left, while a
// payload text in a left-to-right script keeps its own order. In a left-to-right layout Pango's
// defaults stand: each paragraph takes its own direction and starts at its own edge.
class PangoTextMeasurer final : public TextMeasurer {
 public:
  explicit PangoTextMeasurer(LayoutDirection direction = LayoutDirection::leftToRight);

  TextMeasurement measure(const std::string& text, const Font& font, double width,
                          std::optional<int> lineLimit) override;

  // The layout `measure` made for these arguments, made now if it never measured them. The
  // measurer keeps it. Its logical extents start at `layoutOrigin`, which is not (0, 0) when a
  // right-to-left paragraph is aligned to the right of the wrapping width.
  PangoLayout* layout(const std::string& text, const Font& font, double width, std::optional<int> lineLimit);

 private:
  struct Key {
    std::string text;
    double size;
    int weight;
    double width;
    std::optional<int> lineLimit;
    auto operator<=>(const Key&) const = default;
  };

  static bool fitsAsItIs(PangoLayout* natural, double width, std::optional<int> lineLimit);
  PangoLayout* naturalLayout(const std::string& text, const Font& font);
  PangoLayout* keyedLayout(const std::string& text, const Font& font, double width, std::optional<int> lineLimit);
  PangoLayout* makeLayout(const Key& key, const Font& font);

  LayoutDirection direction_;
  GObjectPtr<PangoContext> context_;
  GObjectPtr<PangoContext> rightToLeftContext_;  // for right-to-left paragraphs in a right-to-left layout
  std::map<Key, GObjectPtr<PangoLayout>> layouts_;
};

// Where a layout's logical extents start, in points.
struct LayoutOffset {
  double x = 0;
  double y = 0;
};
LayoutOffset layoutOrigin(PangoLayout* layout);

}  // namespace olvero
