#pragma once

#include <pango/pango.h>

#include <compare>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/layout/TextMeasurer.h"
#include "platform/render/PangoHandles.h"
#include "platform/render/TextParagraphs.h"
#include "platform/views/LayoutDirection.h"

namespace olvero {

// Measures text with Pango in the system font, and keeps each text as it measured it so that
// drawing shows exactly the lines that were measured, without shaping the text again. Made for
// one render: it holds every layout it made until it goes.
//
// Text is wrapped at word boundaries, inside a word only when one word does not fit; a line
// limit cuts the text at the tail with "…". Line breaks (LF, CR, CR LF, VT, FF, NEL and the
// Unicode line and paragraph separators) start a new line and are never drawn; the line limit
// counts the lines of the whole text, and when it ends the text at a line break the last line
// shown gets the "…". Glyph positions are not hinted, so a text measures the same at every
// scale.
//
// Work is bounded by what is shown, not by the text's length: with a line limit and a finite
// width, the text is read only as far as the lines shown could hold, and Pango only ever sees
// the part of a paragraph those lines hold and a little more to see where they end. A long
// paragraph is wrapped a line at a time at words, and a word longer than a line is broken
// between characters here: one Pango layout of many lines, or Pango breaking a word, costs the
// square of the text it is given. How many bytes a line holds is only estimated, as scripts
// differ by three times and more in the bytes a point takes (Latin against Thai or
// Devanagari): pieces found too short are made longer, and the text drawn on a cut line is
// checked to run past it. Asked for more than a few lines of a paragraph that clearly fills
// them (as stacks ask, to learn how flexible a text is), the lines are taken to fill the width
// rather than wrapped, when they are all as high as the paragraph's first. Without a line
// limit or a width, the whole text is shaped: the caller asked for all of it.
//
// A space that ends a text hangs past the width, as Pango leaves it on the line it ends: it
// neither starts a line of its own nor makes the text wider than the width.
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

  // The paragraphs `measure` shows for these arguments, to draw one under the other, made now
  // if it never measured them. The measurer keeps them. A layout's logical extents start at
  // `layoutOrigin`, which is not (0, 0) when a right-to-left paragraph is aligned to the right
  // of the wrapping width.
  std::vector<PangoLayout*> paragraphs(const std::string& text, const Font& font, double width,
                                       std::optional<int> lineLimit);

 private:
  // Where Pango may end a line: at words, else between characters; or only at words.
  enum class Breaks { wordsThenCharacters, words };

  struct Key {
    std::string text;
    double size;
    int weight;
    double width;
    std::optional<int> lineLimit;
    Breaks breaks = Breaks::wordsThenCharacters;
    auto operator<=>(const Key&) const = default;
  };

  // A text as read so far, and its number in the order texts were first measured.
  struct ReadText {
    std::size_t id = 0;
    TextParagraphs paragraphs;
  };
  // Texts are looked up by their length and a few bytes at each end before they are compared
  // whole: a long text is measured many times, each time compared once.
  struct TextHash {
    std::size_t operator()(std::string_view text) const;
  };

  // One paragraph as shown: the part of it Pango lays out, and with what limit.
  struct ShownParagraph {
    std::string text;
    std::optional<int> lineLimit;
    bool natural = false;  // on its lines as they are, without a width
    TextMeasurement measurement;
  };

  struct ShownText {
    std::vector<ShownParagraph> paragraphs;
    TextMeasurement measurement;
  };
  // A text shown for some arguments, keyed by the text's id: a long text is not copied into
  // every key nor compared whole at every look-up.
  struct ShownKey {
    std::size_t text;
    double size;
    int weight;
    double width;
    std::optional<int> lineLimit;
    auto operator<=>(const ShownKey&) const = default;
  };

  const ShownText& shown(const std::string& text, const Font& font, double width, std::optional<int> lineLimit);
  ShownParagraph shownParagraph(std::string_view paragraph, const Font& font, double width,
                                std::optional<int> lineLimit);
  ShownParagraph wrappedParagraph(std::string_view paragraph, const Font& font, double width,
                                  std::optional<int> lineLimit);
  ShownParagraph narrowestParagraph(std::string_view paragraph, const Font& font, std::optional<int> lineLimit);
  ReadText& read(const std::string& text);
  PangoLayout* naturalLayout(std::string_view text, const Font& font);
  PangoLayout* keyedLayout(std::string_view text, const Font& font, double width, std::optional<int> lineLimit,
                           Breaks breaks = Breaks::wordsThenCharacters);
  PangoLayout* makeLayout(Key key, const Font& font);

  LayoutDirection direction_;
  GObjectPtr<PangoContext> context_;
  GObjectPtr<PangoContext> rightToLeftContext_;  // for right-to-left paragraphs in a right-to-left layout
  std::map<Key, GObjectPtr<PangoLayout>> layouts_;
  std::map<ShownKey, ShownText> shown_;
  std::unordered_map<std::string, ReadText, TextHash> texts_;
};

// Where a layout's logical extents start, in points.
struct LayoutOffset {
  double x = 0;
  double y = 0;
};
LayoutOffset layoutOrigin(PangoLayout* layout);

}  // namespace olvero
