#include "platform/render/PangoTextMeasurer.h"

#include <fribidi.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/render/CairoHandles.h"
#include "platform/render/RenderError.h"
#include "platform/render/SystemFont.h"

namespace olvero {
namespace {

// A width for text that is never wrapped but has a line limit: Pango cuts lines only within a
// set width. About 2 million points, far wider than any canvas and within Pango's int units.
constexpr int kUnboundedWidth = std::numeric_limits<int>::max() / 1024;

constexpr char kEllipsis[] = "\u2026";

// Bytes of text past the end of the lines kept from a piece of a paragraph: whether Pango may
// break a line at a place depends on the characters around it, and a piece's end reads as the
// end of the text.
constexpr std::size_t kMargin = 32;
// Lines wrapped in one piece of a long paragraph: Pango's cost grows with the square of a
// piece's lines, and every piece costs its first layout.
constexpr int kLinesAPiece = 1;
// Bytes of a paragraph read at most for a line without a width, with a line limit: in any
// script and at any size the widgets use, some hundreds of points wider than any canvas.
constexpr std::size_t kUnwrappedBytes = 256;
// Bytes of a long paragraph shaped on one line to learn how many bytes a line holds.
constexpr std::size_t kSampleBytes = 128;
// Lines beyond which a paragraph clearly longer than them is not wrapped line by line.
constexpr int kLinesWrappedExactly = 4;

double points(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }

// The most characters one line of `width` points can hold, or nearly: no glyph of the system
// font is narrower than a quarter of an em but the zero-width ones.
std::size_t lineCharacters(double width, const Font& font) {
  return static_cast<std::size_t>(std::min(width, 1e6) * 4 / std::max(font.size, 1.0)) + 8;
}
// The most bytes one line can hold, or nearly: a character takes up to four bytes (three in
// Thai and Devanagari, whose letters are narrow). Zero-width characters, which combine with the
// letters of those scripts, only make a piece too short, which is then made longer.
std::size_t lineBytes(double width, const Font& font) { return 4 * lineCharacters(width, font); }

// The first `bytes` of `text` or fewer, ending at a character boundary.
std::string_view prefix(std::string_view text, std::size_t bytes) {
  if (bytes >= text.size()) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

TextMeasurement measured(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {{points(logical.width), points(logical.height)}, pango_layout_get_line_count(layout), false};
}

struct LineExtent {
  std::size_t start = 0;  // the byte where the line starts
  double width = 0;
  double height = 0;
  // The width without the white space at the line's end, which may hang past the wrapping
  // width: Pango keeps a space that ends the text on the line it ends.
  double inked = 0;
};

// How wide the white space at the end of `line` is, wherever the line's direction puts it.
double trailingSpaceWidth(PangoLayoutLine* line, std::string_view text) {
  const int end = line->start_index + line->length;
  int at = end;
  while (at > line->start_index) {
    const char* previous = g_utf8_prev_char(text.data() + at);
    if (!g_unichar_isspace(g_utf8_get_char(previous))) break;
    at = static_cast<int>(previous - text.data());
  }
  if (at == end) return 0;
  int from = 0;
  int to = 0;
  pango_layout_line_index_to_x(line, at, FALSE, &from);
  pango_layout_line_index_to_x(line, static_cast<int>(g_utf8_prev_char(text.data() + end) - text.data()), TRUE, &to);
  return points(std::abs(to - from));
}

std::vector<LineExtent> lineExtents(PangoLayout* layout) {
  const std::string_view text = pango_layout_get_text(layout);
  std::vector<LineExtent> lines;
  for (GSList* item = pango_layout_get_lines_readonly(layout); item; item = item->next) {
    auto* line = static_cast<PangoLayoutLine*>(item->data);
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    const double width = points(logical.width);
    lines.push_back({static_cast<std::size_t>(line->start_index), width, points(logical.height),
                     std::max(0.0, width - trailingSpaceWidth(line, text))});
  }
  return lines;
}

// Whether every run of the one-line `layout` is as high as every other, its ascent and descent
// alike: then every line made of parts of it is as high as the whole. Runs in fonts of other
// metrics (a Thai or Devanagari font after Inter) give lines that differ.
bool runsAlikeInHeight(PangoLayout* layout) {
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  std::optional<std::pair<int, int>> first;
  for (GSList* item = line ? line->runs : nullptr; item; item = item->next) {
    auto* run = static_cast<PangoGlyphItem*>(item->data);
    PangoRectangle logical;
    pango_glyph_string_extents(run->glyphs, run->item->analysis.font, nullptr, &logical);
    const std::pair<int, int> extent{logical.y, logical.height};
    if (!first) {
      first = extent;
    } else if (extent != *first) {
      return false;
    }
  }
  return true;
}

// Characters that take room of their own: not the marks that combine with the letter before.
bool visible(gunichar c) {
  return c < 0x80 || (g_unichar_get_script(c) != G_UNICODE_SCRIPT_INHERITED && !g_unichar_iszerowidth(c));
}

std::size_t visibleCharacters(std::string_view text) {
  std::size_t count = 0;
  for (const char* at = text.data(); at < text.data() + text.size(); at = g_utf8_next_char(at)) {
    if (visible(g_utf8_get_char(at))) ++count;
  }
  return count;
}

// Where `text` holds `characters` visible characters, all of the scripts of those of `sample`
// or marks, spaces and punctuation of the first blocks, so that Pango sets them in the fonts it
// set the sample in; nothing when another script comes first or the text ends before.
std::optional<std::size_t> inScriptsOf(std::string_view sample, std::string_view text, std::size_t characters) {
  std::vector<GUnicodeScript> scripts;
  for (const char* at = sample.data(); at < sample.data() + sample.size(); at = g_utf8_next_char(at)) {
    const GUnicodeScript script = g_unichar_get_script(g_utf8_get_char(at));
    if (script == G_UNICODE_SCRIPT_COMMON || script == G_UNICODE_SCRIPT_INHERITED) continue;
    if (std::find(scripts.begin(), scripts.end(), script) == scripts.end()) scripts.push_back(script);
  }
  const bool latin = std::find(scripts.begin(), scripts.end(), G_UNICODE_SCRIPT_LATIN) != scripts.end();
  std::size_t count = 0;
  for (const char* at = text.data(); at < text.data() + text.size(); at = g_utf8_next_char(at)) {
    if (count >= characters) return static_cast<std::size_t>(at - text.data());
    const gunichar c = g_utf8_get_char(at);
    // ASCII, most of what is read, without a look-up: Latin letters, or common to all scripts.
    if (c < 0x80) {
      if (g_ascii_isalpha(static_cast<char>(c)) && !latin) return std::nullopt;
      ++count;
      continue;
    }
    const GUnicodeScript script = g_unichar_get_script(c);
    const bool common = (script == G_UNICODE_SCRIPT_COMMON && c < 0x2000) || script == G_UNICODE_SCRIPT_INHERITED;
    if (!common && std::find(scripts.begin(), scripts.end(), script) == scripts.end()) return std::nullopt;
    if (visible(c)) ++count;
  }
  return std::nullopt;
}

int clusterCount(PangoLayout* layout) {
  int count = 0;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    ++count;
  } while (pango_layout_iter_next_cluster(iter));
  pango_layout_iter_free(iter);
  return count - 1;  // the iterator ends on the end of the text
}

// Where a word too long for a line of `width` is broken between characters: after the last
// character (grapheme cluster) that still fits, and after the first whatever its width.
struct CharacterBreak {
  std::size_t at = 0;  // a byte of the word
  double width = 0;    // of what comes before it
};
CharacterBreak characterBreak(PangoLayout* natural, double width) {
  const std::string_view text = pango_layout_get_text(natural);
  // The clusters in the order they are read, which is not the order they are drawn in when the
  // word runs right to left.
  std::vector<std::pair<int, int>> clusters;  // byte, width
  PangoLayoutIter* iter = pango_layout_get_iter(natural);
  do {
    const int index = pango_layout_iter_get_index(iter);
    if (index >= static_cast<int>(text.size())) continue;
    PangoRectangle logical;
    pango_layout_iter_get_cluster_extents(iter, nullptr, &logical);
    clusters.emplace_back(index, logical.width);
  } while (pango_layout_iter_next_cluster(iter));
  pango_layout_iter_free(iter);
  std::sort(clusters.begin(), clusters.end());
  int before = 0;
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    if (i > 0 && points(before + clusters[i].second) > width) {
      return {static_cast<std::size_t>(clusters[i].first), points(before)};
    }
    before += clusters[i].second;
  }
  return {text.size(), points(before)};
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
  return {{widest, lines * line.size.height / std::max(1, line.lineCount)}, lines, cut};
}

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

TextMeasurement PangoTextMeasurer::measure(const std::string& text, const Font& font, double width,
                                           std::optional<int> lineLimit) {
  return shown(text, font, width, lineLimit).measurement;
}

std::vector<PangoLayout*> PangoTextMeasurer::paragraphs(const std::string& text, const Font& font, double width,
                                                        std::optional<int> lineLimit) {
  std::vector<PangoLayout*> layouts;
  for (const ShownParagraph& paragraph : shown(text, font, width, lineLimit).paragraphs) {
    layouts.push_back(paragraph.natural ? naturalLayout(paragraph.text, font)
                                        : keyedLayout(paragraph.text, font, width, paragraph.lineLimit));
  }
  return layouts;
}

const PangoTextMeasurer::ShownText& PangoTextMeasurer::shown(const std::string& text, const Font& font, double width,
                                                             std::optional<int> lineLimit) {
  ReadText& read = this->read(text);
  ShownKey key{read.id, font.size, pangoWeight(font), width,
               lineLimit ? std::optional(std::max(1, *lineLimit)) : std::nullopt};
  if (const auto found = shown_.find(key); found != shown_.end()) return found->second;

  ShownText result;
  result.measurement.lineCount = 0;
  int left = key.lineLimit.value_or(INT_MAX);
  // No more of a paragraph is read than twice what its lines could hold of any visible
  // characters: what lies beyond is taken to go on past what is shown. Only zero-width
  // characters fit more, and nothing of them is seen. Without a width, a line holds what is
  // read of its paragraph, some thousands of points, far wider than any canvas.
  std::size_t readable = std::string::npos;
  if (key.lineLimit) {
    readable = std::isfinite(width) ? static_cast<std::size_t>(*key.lineLimit + 2) * lineBytes(width, font) * 2 + 256
                                    : kUnwrappedBytes;
  }
  for (std::size_t i = 0; left > 0; ++i) {
    const std::optional<TextParagraphs::Part> paragraph = read.paragraphs.paragraph(i, readable);
    if (!paragraph) break;
    const std::optional<int> limit = key.lineLimit ? std::optional(left) : std::nullopt;
    ShownParagraph shownParagraph = this->shownParagraph(paragraph->text, font, width, limit);
    // The lines run out where the text read ends, with more to read after it: the last line
    // says so.
    if (limit && !shownParagraph.measurement.truncated &&
        (!paragraph->whole || (shownParagraph.measurement.lineCount >= left && read.paragraphs.visibleAfter(i)))) {
      std::string cut = std::string(paragraph->text) + kEllipsis;
      if (std::isfinite(width)) {
        shownParagraph = this->shownParagraph(cut, font, width, limit);
      } else {
        // One line without a width, as stacks ask to learn how flexible a text is: the
        // ellipsis adds its own width, and the line is shaped with it only if it is drawn.
        shownParagraph.text = std::move(cut);
        shownParagraph.measurement.size.width += measured(naturalLayout(kEllipsis, font)).size.width;
      }
      shownParagraph.measurement.truncated = true;
    }
    const TextMeasurement& part = shownParagraph.measurement;
    result.measurement.size.width = std::max(result.measurement.size.width, part.size.width);
    result.measurement.size.height += part.size.height;
    result.measurement.lineCount += part.lineCount;
    result.measurement.truncated = result.measurement.truncated || part.truncated;
    left -= part.lineCount;
    result.paragraphs.push_back(std::move(shownParagraph));
    if (!paragraph->whole) break;
  }
  return shown_.emplace(key, std::move(result)).first->second;
}

PangoTextMeasurer::ShownParagraph PangoTextMeasurer::shownParagraph(std::string_view paragraph, const Font& font,
                                                                    double width, std::optional<int> lineLimit) {
  // Never wrapped: one line, shaped whole.
  if (!std::isfinite(width)) {
    return {std::string(paragraph), std::nullopt, true, measured(naturalLayout(paragraph, font))};
  }
  if (width <= 0) return narrowestParagraph(paragraph, font, lineLimit);
  // A paragraph that fits the width on one line is laid out exactly as without a width: the
  // same glyphs. It is then shaped once for every width it is offered.
  if (paragraph.size() <= lineCharacters(width, font)) {
    const TextMeasurement line = measured(naturalLayout(paragraph, font));
    if (line.size.width <= width) return {std::string(paragraph), std::nullopt, true, line};
  }
  return wrappedParagraph(paragraph, font, width, lineLimit);
}

// A paragraph wrapped within `width`, found a few lines at a time: each piece of it is laid
// out from the start of a line, and only the lines that end clear of the piece's end are kept.
PangoTextMeasurer::ShownParagraph PangoTextMeasurer::wrappedParagraph(std::string_view paragraph, const Font& font,
                                                                      double width, std::optional<int> lineLimit) {
  // The bytes a line holds, from how wide a sample of the paragraph is on one line, with a
  // quarter more for lines that end early at a space: a piece should be no longer than it
  // needs to be, as Pango's cost grows faster than its length. Scripts differ by three times
  // and more in the bytes a point takes (Latin against Thai or Devanagari), so the estimate
  // grows with every line found longer than it, and what depends on it is checked.
  std::size_t perLine = lineBytes(width, font);
  // The same sample at every width, shaped once.
  const std::string_view sample = prefix(paragraph, kSampleBytes);
  const TextMeasurement sampleLine = measured(naturalLayout(sample, font));
  const double sampleWidth = sampleLine.size.width;
  if (sampleWidth > 0) {
    perLine = std::min(perLine,
                       static_cast<std::size_t>(static_cast<double>(sample.size()) * width / sampleWidth * 1.25) + 8);
  }
  // Many lines of a paragraph far longer than they hold, as a stack asks of a text to learn
  // how flexible it is. The lines are taken to fill the width, each as high as the sample, and
  // the paragraph to be cut, without wrapping it line by line, when it clearly fills them and
  // every line is as high as the sample's. Either the paragraph goes on in the sample's scripts
  // alone, all in runs of one height, for twice as many characters as the sample says the lines
  // hold (each at most the width and an em for a space it leaves out at its end): that is read,
  // not shaped. Or a part of it is wider on one line than the lines together, and all its runs
  // are as high as the sample's; the part's length is first guessed from the sample's bytes a
  // point, then doubled while the paragraph goes on in a script that takes more. Lines of other
  // heights (scripts in fonts of other metrics) are wrapped line by line, each taking its own.
  if (lineLimit && *lineLimit > kLinesWrappedExactly && sampleWidth > 0) {
    const double held = *lineLimit * (width + font.size);
    const double bytes = held * static_cast<double>(sample.size()) / sampleWidth + kMargin;
    const TextMeasurement filled{{width, *lineLimit * sampleLine.size.height}, *lineLimit, true};
    // A sample whose runs differ in height starts every longer part too: nothing to shape.
    const bool sampleAlike = runsAlikeInHeight(naturalLayout(sample, font));
    if (sampleAlike) {
      const double characters = held * static_cast<double>(visibleCharacters(sample)) / sampleWidth + kMargin;
      const std::optional<std::size_t> shown =
          inScriptsOf(sample, paragraph, static_cast<std::size_t>(std::min(2 * characters, 1e9)));
      if (shown) return {std::string(paragraph.substr(0, *shown)), *lineLimit, false, filled};
    }
    // Rounded up to a power of two, so that the text's other widths find it already shaped.
    for (std::size_t length = std::bit_ceil(static_cast<std::size_t>(std::min(1.1 * bytes, 1e9))); sampleAlike;
         length *= 2) {
      const std::string_view piece = prefix(paragraph, length);
      if (piece.size() >= paragraph.size()) break;
      const TextMeasurement line = measured(naturalLayout(piece, font));
      if (line.size.width > held) {
        if (line.size.height == sampleLine.size.height && runsAlikeInHeight(naturalLayout(piece, font))) {
          return {std::string(piece), *lineLimit, false, filled};
        }
        break;
      }
    }
  }

  const int wanted = lineLimit.value_or(INT_MAX);
  std::vector<LineExtent> lines;
  std::size_t offset = 0;
  std::size_t next = paragraph.size();  // where the first line not shown starts
  while (static_cast<int>(lines.size()) < wanted) {
    const std::string_view rest = paragraph.substr(offset);
    const int needed = wanted - static_cast<int>(lines.size());
    std::size_t bytes = static_cast<std::size_t>(std::min(needed, kLinesAPiece)) * perLine + 2 * kMargin;
    std::vector<LineExtent> found;
    std::size_t kept = 0;
    bool whole = false;
    while (true) {
      const std::string_view piece = prefix(rest, bytes);
      whole = piece.size() == rest.size();
      found = lineExtents(keyedLayout(piece, font, width, std::nullopt, Breaks::words));
      // Pieces are wrapped at words only, as Pango breaks a word between characters at a cost
      // that grows with the square of what follows. A word longer than a line at the start of
      // one is broken here instead, after the last character that fits, as Pango would.
      if (found.front().inked > width) {
        const std::string_view word = piece.substr(0, found.size() > 1 ? found[1].start : piece.size());
        const CharacterBreak cut = characterBreak(naturalLayout(word, font), width);
        // The piece ended before the word outgrew the line: a longer piece.
        if (cut.at >= word.size() && word.size() == piece.size() && !whole) {
          bytes *= 2;
          continue;
        }
        found = {{0, cut.width, found.front().height, cut.width}};
        if (cut.at < word.size() || !whole || word.size() < piece.size()) found.push_back({cut.at, 0, 0, 0});
        kept = 1;
        break;
      }
      // Lines up to one with a word too long for it, which the next piece starts with.
      if (whole) {
        while (kept < found.size() && found[kept].inked <= width) ++kept;
        break;
      }
      while (kept + 1 < found.size() && found[kept + 1].start + kMargin <= piece.size() && found[kept].inked <= width) {
        ++kept;
      }
      if (kept > 0) break;
      bytes *= 2;
    }
    const std::size_t taken = std::min(kept, static_cast<std::size_t>(needed));
    for (std::size_t i = 0; i < taken; ++i) {
      lines.push_back({offset + found[i].start, found[i].width, found[i].height, found[i].inked});
      // A line longer than the estimate: the text has gone on in a script that takes more bytes.
      if (i + 1 < found.size()) {
        const auto length = static_cast<double>(found[i + 1].start - found[i].start);
        perLine = std::max(perLine, static_cast<std::size_t>(length * 1.25) + 8);
      }
    }
    if (taken < found.size()) {
      next = offset + found[taken].start;
    } else if (whole && kept == found.size()) {
      next = paragraph.size();
      break;
    }
    offset = next;
  }

  // White space hanging past the width is not part of what the text takes.
  const auto takes = [&](const LineExtent& line) {
    return line.inked <= width ? std::min(line.width, width) : line.width;
  };
  if (next >= paragraph.size()) {
    TextMeasurement all{{0, 0}, static_cast<int>(lines.size()), false};
    for (const LineExtent& line : lines) {
      all.size.width = std::max(all.size.width, takes(line));
      all.size.height += line.height;
    }
    return {std::string(paragraph), std::nullopt, false, all};
  }

  // Cut: the last line shown takes the rest of the paragraph, cut to the width with "…". Pango
  // does so with the rest of the text it is given; a line's worth past the line's end is as
  // good as all of it, as the line already ended there for want of room. Whether it was a
  // line's worth shows in the result: Pango ellipsizes only a line that overflows.
  const LineExtent last = lines.back();
  std::size_t shownEnd = 0;
  PangoLayout* cutLayout = nullptr;
  for (std::size_t extent = perLine + kMargin;; extent *= 2) {
    shownEnd = prefix(paragraph, next + extent).size();
    cutLayout = keyedLayout(paragraph.substr(last.start, shownEnd - last.start), font, width, 1);
    if (shownEnd >= paragraph.size() || pango_layout_is_ellipsized(cutLayout)) break;
  }
  const TextMeasurement cutLine = measured(cutLayout);
  TextMeasurement all{{cutLine.size.width, cutLine.size.height}, static_cast<int>(lines.size()), true};
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    all.size.width = std::max(all.size.width, takes(lines[i]));
    all.size.height += lines[i].height;
  }
  return {std::string(paragraph.substr(0, shownEnd)), static_cast<int>(lines.size()), false, all};
}

PangoTextMeasurer::ShownParagraph PangoTextMeasurer::narrowestParagraph(std::string_view paragraph, const Font& font,
                                                                        std::optional<int> lineLimit) {
  // Enough of the paragraph for the lines shown and two characters more, the last of which
  // the cut may have split.
  std::string_view piece = paragraph;
  if (lineLimit) {
    std::size_t bytes = static_cast<std::size_t>(*lineLimit + 2) * 8 + kMargin;
    while (true) {
      piece = prefix(paragraph, bytes);
      if (piece.size() == paragraph.size() || clusterCount(naturalLayout(piece, font)) > *lineLimit + 2) break;
      bytes *= 2;
    }
  }
  const double ellipsisWidth = lineLimit ? measured(naturalLayout(kEllipsis, font)).size.width : 0;
  const TextMeasurement measurement = narrowest(naturalLayout(piece, font), lineLimit, ellipsisWidth);
  return {std::string(piece), measurement.truncated ? std::optional(measurement.lineCount) : std::nullopt, false,
          measurement};
}

std::size_t PangoTextMeasurer::TextHash::operator()(std::string_view text) const {
  constexpr std::size_t kEnds = 64;
  const std::size_t seed = std::hash<std::size_t>{}(text.size());
  if (text.size() <= 2 * kEnds) return seed ^ std::hash<std::string_view>{}(text);
  return seed ^ std::hash<std::string_view>{}(text.substr(0, kEnds)) ^
         (std::hash<std::string_view>{}(text.substr(text.size() - kEnds)) << 1);
}

PangoTextMeasurer::ReadText& PangoTextMeasurer::read(const std::string& text) {
  if (const auto found = texts_.find(text); found != texts_.end()) return found->second;
  return texts_.emplace(text, ReadText{texts_.size(), TextParagraphs(text)}).first->second;
}

PangoLayout* PangoTextMeasurer::naturalLayout(std::string_view text, const Font& font) {
  return keyedLayout(text, font, std::numeric_limits<double>::infinity(), std::nullopt);
}

PangoLayout* PangoTextMeasurer::keyedLayout(std::string_view text, const Font& font, double width,
                                            std::optional<int> lineLimit, Breaks breaks) {
  Key key{std::string(text), font.size, pangoWeight(font), width, lineLimit, breaks};
  if (const auto found = layouts_.find(key); found != layouts_.end()) return found->second.get();
  return makeLayout(std::move(key), font);
}

PangoLayout* PangoTextMeasurer::makeLayout(Key key, const Font& font) {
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
  // Valid UTF-8 without line breaks: TextParagraphs made it so.
  pango_layout_set_text(made.get(), key.text.data(), static_cast<int>(key.text.size()));

  // Words too long for a line break between characters, with no hyphen added: the platform
  // does not hyphenate unless asked to.
  pango_layout_set_wrap(made.get(), key.breaks == Breaks::words ? PANGO_WRAP_WORD : PANGO_WRAP_WORD_CHAR);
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
  layouts_.emplace(std::move(key), std::move(made));
  return result;
}

LayoutOffset layoutOrigin(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {points(logical.x), points(logical.y)};
}

}  // namespace olvero
