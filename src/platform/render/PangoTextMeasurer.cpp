#include "platform/render/PangoTextMeasurer.h"

#include <fribidi.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/render/CairoHandles.h"
#include "platform/render/RenderError.h"
#include "platform/render/SystemFont.h"

namespace olvero {
namespace {

// A width for text that is never wrapped but has a line limit: Pango cuts lines only within a
// set width. About 2 million points, far wider than any canvas and within Pango's int units.
constexpr int kUnboundedWidth = std::numeric_limits<int>::max() / 1024;

constexpr char kEllipsis[] = "\u2026";

double points(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }

}  // namespace

namespace {

// A context for one paragraph direction. No hinting and no rounding of glyph positions: a text
// takes the same width at scale 1 and at scale 3, so the layout does not depend on the scale.
// Grey antialiasing keeps the result the same on every screen and free of colour fringes on a
// transparent canvas.
GObjectPtr<PangoContext> makeContext(PangoDirection direction) {
  GObjectPtr<PangoContext> context(pango_font_map_create_context(systemFontMap()));
  if (!context) throw RenderError("creating a text context: Pango returned none");
  CairoFontOptions options;
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context.get(), options.get());
  pango_context_set_round_glyph_positions(context.get(), FALSE);
  pango_context_set_base_dir(context.get(), direction);
  return context;
}

// Whether `text` starts its first paragraph with a letter of a left-to-right script, by the
// characters' bidirectional types: the first strong letter decides.
bool startsLeftToRight(std::string_view text) {
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (at < end) {
    const gunichar c = g_utf8_get_char_validated(at, end - at);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) return false;
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    if (FRIBIDI_IS_LETTER(type)) return !FRIBIDI_IS_RTL(type);
    at = g_utf8_next_char(at);
  }
  return false;
}

}  // namespace

PangoTextMeasurer::PangoTextMeasurer(LayoutDirection direction)
    : direction_(direction), context_(makeContext(PANGO_DIRECTION_WEAK_LTR)) {
  if (direction_ == LayoutDirection::rightToLeft) rightToLeftContext_ = makeContext(PANGO_DIRECTION_RTL);
}

namespace {

TextMeasurement measured(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {{points(logical.width), points(logical.height)}, pango_layout_get_line_count(layout)};
}

// What a text measures when offered no width: one character (grapheme cluster) a line, as wide
// as the widest, a space taking a line of no width; with a line limit of N and
// more characters than that, N lines, the last cut to the ellipsis. Worked out from the text
// laid out on one line: wrapping a text at every character makes Pango shape it again at every
// break, an order of magnitude slower than shaping it once, and stacks ask every text what it
// takes when offered nothing, to learn how flexible it is.
TextMeasurement narrowest(PangoLayout* natural, std::optional<int> lineLimit, double ellipsisWidth) {
  const TextMeasurement line = measured(natural);
  const std::string_view text = pango_layout_get_text(natural);
  std::vector<int> widths;
  PangoLayoutIter* iter = pango_layout_get_iter(natural);
  do {
    const int index = pango_layout_iter_get_index(iter);
    if (index >= static_cast<int>(text.size())) continue;
    PangoRectangle logical;
    pango_layout_iter_get_cluster_extents(iter, nullptr, &logical);
    const gunichar first = g_utf8_get_char_validated(text.data() + index, static_cast<gssize>(text.size()) - index);
    // A line's width leaves out the spaces at its end.
    widths.push_back(g_unichar_isspace(first) ? 0 : logical.width);
  } while (pango_layout_iter_next_cluster(iter));
  pango_layout_iter_free(iter);

  const bool cut = lineLimit && static_cast<int>(widths.size()) > *lineLimit;
  const int lines = std::max(1, cut ? *lineLimit : static_cast<int>(widths.size()));
  const std::size_t shown = cut ? static_cast<std::size_t>(lines - 1) : widths.size();
  double widest = cut ? ellipsisWidth : 0;
  for (std::size_t i = 0; i < shown; ++i) widest = std::max(widest, points(widths[i]));
  return {{widest, lines * line.size.height / std::max(1, line.lineCount)}, lines};
}

}  // namespace

TextMeasurement PangoTextMeasurer::measure(const std::string& text, const Font& font, double width,
                                           std::optional<int> lineLimit) {
  PangoLayout* natural = naturalLayout(text, font);
  if (fitsAsItIs(natural, width, lineLimit)) return measured(natural);
  if (width <= 0) {
    return narrowest(natural, lineLimit, lineLimit ? measured(naturalLayout(kEllipsis, font)).size.width : 0);
  }
  return measured(keyedLayout(text, font, width, lineLimit));
}

PangoLayout* PangoTextMeasurer::layout(const std::string& text, const Font& font, double width,
                                       std::optional<int> lineLimit) {
  PangoLayout* natural = naturalLayout(text, font);
  if (fitsAsItIs(natural, width, lineLimit)) return natural;
  return keyedLayout(text, font, width, lineLimit);
}

// A text that fits the width on its lines as they are, within the line limit, is laid out
// exactly as without a width: the same lines, the same glyphs. It is then shaped only once.
bool PangoTextMeasurer::fitsAsItIs(PangoLayout* natural, double width, std::optional<int> lineLimit) {
  const TextMeasurement line = measured(natural);
  return line.size.width <= width && (!lineLimit || line.lineCount <= *lineLimit);
}

PangoLayout* PangoTextMeasurer::naturalLayout(const std::string& text, const Font& font) {
  return keyedLayout(text, font, std::numeric_limits<double>::infinity(), std::nullopt);
}

PangoLayout* PangoTextMeasurer::keyedLayout(const std::string& text, const Font& font, double width,
                                            std::optional<int> lineLimit) {
  Key key{text, font.size, pangoWeight(font), width, lineLimit};
  if (const auto found = layouts_.find(key); found != layouts_.end()) return found->second.get();
  return makeLayout(key, font);
}

PangoLayout* PangoTextMeasurer::makeLayout(const Key& key, const Font& font) {
  const bool rightToLeft = direction_ == LayoutDirection::rightToLeft;
  PangoContext* context = rightToLeft && !startsLeftToRight(key.text) ? rightToLeftContext_.get() : context_.get();
  GObjectPtr<PangoLayout> made(pango_layout_new(context));
  if (!made) throw RenderError("laying out text: Pango returned no layout");
  if (rightToLeft) {
    pango_layout_set_auto_dir(made.get(), FALSE);
    pango_layout_set_alignment(made.get(), PANGO_ALIGN_RIGHT);
  }
  const FontDescriptionPtr description = fontDescription(font);
  pango_layout_set_font_description(made.get(), description.get());

  // Payload text is shown verbatim; bytes that are not UTF-8 show as replacement characters
  // rather than stopping Pango.
  if (g_utf8_validate(key.text.data(), static_cast<gssize>(key.text.size()), nullptr)) {
    pango_layout_set_text(made.get(), key.text.data(), static_cast<int>(key.text.size()));
  } else {
    gchar* valid = g_utf8_make_valid(key.text.data(), static_cast<gssize>(key.text.size()));
    pango_layout_set_text(made.get(), valid, -1);
    g_free(valid);
  }

  // Words too long for a line break between characters, with no hyphen added: the platform
  // does not hyphenate unless asked to.
  pango_layout_set_wrap(made.get(), PANGO_WRAP_WORD_CHAR);
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
  pango_layout_set_attributes(made.get(), attributes);
  pango_attr_list_unref(attributes);
  if (std::isfinite(key.width)) {
    // Rounded down, so a measured text never exceeds the width it was offered.
    pango_layout_set_width(made.get(), std::max(1, static_cast<int>(std::floor(key.width * PANGO_SCALE))));
  } else if (key.lineLimit) {
    pango_layout_set_width(made.get(), kUnboundedWidth);
  }
  if (key.lineLimit) {
    pango_layout_set_ellipsize(made.get(), PANGO_ELLIPSIZE_END);
    pango_layout_set_height(made.get(), -*key.lineLimit);
  }
  PangoLayout* result = made.get();
  layouts_.emplace(key, std::move(made));
  return result;
}

LayoutOffset layoutOrigin(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {points(logical.x), points(logical.y)};
}

}  // namespace olvero
