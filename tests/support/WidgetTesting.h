#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/url/URL.h"
#include "platform/views/LocalizationTable.h"
#include "platform/views/Overloaded.h"
#include "platform/views/ViewBuilder.h"
#include "platform/views/ViewOutline.h"

namespace olvero::testing {

// `pattern` with each "{name}" replaced by its value, for outlines that vary in a few numbers.
inline std::string fillIn(std::string pattern,
                          const std::vector<std::pair<std::string_view, std::string_view>>& values) {
  for (const auto& [name, value] : values) {
    std::string hole(1, '{');
    hole.append(name).push_back('}');
    for (std::size_t at = pattern.find(hole); at != std::string::npos; at = pattern.find(hole, at + value.size())) {
      pattern.replace(at, hole.size(), value);
    }
  }
  EXPECT_EQ(pattern.find('{'), std::string::npos) << "a hole left unfilled in:\n" << pattern;
  return pattern;
}

// "Reminder 3". Built by appending: GCC 12 at -O3 takes `"Reminder " + std::to_string(i)` for
// an overlapping copy and warns.
inline std::string numbered(std::string_view prefix, long long number) {
  std::string text(prefix);
  text += std::to_string(number);
  return text;
}

// What a text view shows without a translation table; nothing for any other view.
inline std::optional<std::string> shownText(const View& view) {
  const auto* text = std::get_if<node::Text>(&view.node);
  if (!text) return std::nullopt;
  return std::visit(Overloaded{[](const std::string& verbatim) { return verbatim; },
                               [](const LocalizedStringKey& key) { return localizedString(key, {}); }},
                    text->content);
}

// Every text and every circle's fill in the tree, depth first, as shown and as "#RRGGBBAA".
inline void collectTextsAndDots(const View& view, std::vector<std::string>& texts, std::vector<std::string>& dots) {
  if (const auto text = shownText(view)) texts.push_back(*text);
  if (const auto* circle = std::get_if<node::Circle>(&view.node)) {
    const auto* srgb = std::get_if<SRGBColor>(&circle->fill.value);
    dots.push_back(srgb ? hexText(*srgb) : std::string(toString(std::get<NamedColor>(circle->fill.value))));
  }
  const auto children = std::visit(Overloaded{[](const node::VStack& stack) { return stack.children; },
                                              [](const node::HStack& stack) { return stack.children; },
                                              [](const node::ForEach& forEach) { return stackChildren({forEach}); },
                                              [](const auto&) { return std::vector<View>{}; }},
                                   view.node);
  for (const View& child : children) collectTextsAndDots(child, texts, dots);
}

inline std::vector<std::string> shownTexts(const View& view) {
  std::vector<std::string> texts, dots;
  collectTextsAndDots(view, texts, dots);
  return texts;
}

inline std::vector<std::string> dotFills(const View& view) {
  std::vector<std::string> texts, dots;
  collectTextsAndDots(view, texts, dots);
  return dots;
}

// A size layout taken apart, once its shape is checked: a VStack of the header, one ForEach,
// an optional overflow line and a closing `Spacer(minLength: 0)`.
struct LayoutParts {
  HorizontalAlignment alignment = HorizontalAlignment::center;
  std::optional<double> spacing{};
  std::vector<Modifier> modifiers{};  // the stack's own, in order
  std::optional<View> header{};
  std::vector<std::string> ids{};
  std::vector<std::vector<View>> elements{};   // each element's views, in order
  std::vector<std::size_t> viewsPerElement{};  // a row alone is 1, a row and its divider 2
  std::optional<View> overflow{};
};

inline std::optional<LayoutParts> layoutParts(const View& layout) {
  const auto* stack = std::get_if<node::VStack>(&layout.node);
  if (!stack) {
    ADD_FAILURE() << "not a stack:\n" << toOutline(layout);
    return std::nullopt;
  }
  const std::vector<View>& children = stack->children;
  const bool shaped = (children.size() == 3 || children.size() == 4) &&
                      std::holds_alternative<node::ForEach>(children[1].node) && children.back() == Spacer(0);
  if (!shaped) {
    ADD_FAILURE() << "not header, ForEach, [overflow,] Spacer(minLength: 0):\n" << toOutline(layout);
    return std::nullopt;
  }
  LayoutParts parts{.alignment = stack->alignment, .spacing = stack->spacing, .modifiers = layout.modifiers};
  parts.header = children[0];
  for (const node::ForEach::Element& element : std::get<node::ForEach>(children[1].node).elements) {
    parts.ids.push_back(element.id);
    parts.elements.push_back(element.views);
    parts.viewsPerElement.push_back(element.views.size());
  }
  if (children.size() == 4) parts.overflow = children[2];
  return parts;
}

inline URL url(std::string_view text) { return URL::fromString(text).value(); }

// Which rows of a large layout keep their divider, by the ids of the entry's whole list. The
// rule is the same in both widgets; each test builds its own entry from these ids.
struct DividerCase {
  std::string_view name;
  std::vector<std::string> ids;
  std::vector<std::size_t> viewsPerElement;  // of the rows shown: 2 with a divider, 1 without
};

inline const std::vector<DividerCase>& dividerCases() {
  static const std::vector<DividerCase> cases = {
      {"EightItemsSixShown", {"1", "2", "3", "4", "5", "6", "7", "8"}, {2, 2, 2, 2, 2, 1}},
      {"ThreeItems", {"a", "b", "c"}, {2, 2, 1}},
      {"OneItem", {"a"}, {1}},
      {"DuplicatesOfTheLastShownId", {"a", "b", "a"}, {1, 2, 1}},
      {"LastShownIdAgainPastTheSixth", {"a", "b", "c", "d", "e", "f", "f"}, {2, 2, 2, 2, 2, 1}},
      {"FirstIdAgainPastTheSixth", {"a", "b", "c", "d", "e", "f", "a"}, {2, 2, 2, 2, 2, 1}},
      // The platform compares texts by canonical equivalence: composed (NFC) against
      // decomposed (NFD) "é" is one id, ...
      {"CanonicallyEquivalentIds", {"caf\u00e9", "x", "cafe\u0301"}, {1, 2, 1}},
      // ... compatibility forms are not.
      {"CompatibilityFormsDiffer", {"\uFB01", "fi"}, {2, 1}},
  };
  return cases;
}

}  // namespace olvero::testing
