/*
 * Tests how a suggestion item becomes a compact card and a full row with its divider in the large
 * layout. It also tests how suggestionItemStyle picks colours for each scheme. viewOf wraps the
 * items in a large-family entry view whose total is the item count. The expected outlines are
 * templates, filled per scheme with the main text colour, fill opacity and divider opacity from
 * kSchemeCases. Further tests check that each absent optional field drops its element, that only
 * absent colours fall back, and that the divider is left out only under the last row shown.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/views/ViewOutline.h"
#include "suggestions/SuggestionItemStyle.h"
#include "suggestions/SuggestionRow.h"
#include "suggestions/SuggestionsWidgetEntryView.h"
#include "support/WidgetTesting.h"

namespace olvero {
namespace {

using testing::fillIn;

// Every optional field is set; the id can be varied so that rows in a list can be told apart.
WidgetSuggestionItem fullItem(std::string id = "1") {
  return {.id = std::move(id),
          .memoryText = "Morning meeting notes",
          .memoryColor = "CA8FA5",
          .actionLabel = "Review",
          .actionDisplayText = "Send follow-up email",
          .actionColor = "34C759",
          .status = "active"};
}

SuggestionsWidgetEntryView viewOf(ColorScheme scheme, std::vector<WidgetSuggestionItem> suggestions) {
  // The total is the number of items passed, so it follows whatever list a test builds.
  const auto total = static_cast<std::int64_t>(suggestions.size());
  return {.family = WidgetFamily::systemLarge,
          .colorScheme = scheme,
          .entry = {.suggestions = std::move(suggestions), .total = total}};
}

// A row comes back as a list holding the row and possibly a divider, so their outlines are joined
// in order.
std::string outline(const ViewList& views) {
  std::string text;
  for (const View& view : views.views()) text += toOutline(view);
  return text;
}

struct SchemeCase {
  ColorScheme scheme;
  std::string_view main, fill, divider;
};

// These are the same values that SchemeChangesOnlyTextFillAndDivider checks directly on the style.
constexpr SchemeCase kSchemeCases[] = {
    {ColorScheme::light, "primary", "0.6", "0.3"},
    {ColorScheme::dark, "white", "0.1", "0.2"},
};

// Compared with a row, the card uses smaller fonts, an 8-point dot and corner radius 8. Its memory
// line puts the dot beside the text, and the label sits at the end of the description line.
TEST(SuggestionCard, Complete) {
  constexpr std::string_view kCard = R"(VStack(alignment: .leading, spacing: 2)
  HStack(alignment: .center, spacing: 4)
    Circle().fill(Color(srgb: "#CA8FA5FF"))
      .frame(width: 8, height: 8, alignment: .center)
    Text(verbatim: "Morning meeting notes")
      .font(.system(size: 12, weight: .medium))
      .foregroundColor(.{main})
      .lineLimit(1)
  HStack(alignment: .center)
    Text(verbatim: "Send follow-up email")
      .font(.system(size: 11))
      .foregroundColor(.secondary)
      .lineLimit(1)
    Spacer()
    Text(verbatim: "Review")
      .font(.system(size: 11, weight: .semibold))
      .foregroundColor(Color(srgb: "#34C759FF"))
  .padding(.vertical, 3)
  .padding(.horizontal, 6)
  .background(.white.opacity({fill}))
  .clipShape(RoundedRectangle(cornerRadius: 8, style: .continuous))
)";
  for (const SchemeCase& c : kSchemeCases) {
    SCOPED_TRACE(toString(c.scheme));
    EXPECT_EQ(toOutline(viewOf(c.scheme, {fullItem()}).suggestionCard(fullItem())),
              fillIn(std::string(kCard), {{"main", c.main}, {"fill", c.fill}}));
  }
}

TEST(SuggestionRow, CompleteWithItsDivider) {
  constexpr std::string_view kRow = R"(HStack(alignment: .center, spacing: 8)
  Circle().fill(Color(srgb: "#CA8FA5FF"))
    .frame(width: 12, height: 12, alignment: .center)
  VStack(alignment: .leading, spacing: 2)
    Text(verbatim: "Morning meeting notes")
      .font(.system(size: 13, weight: .medium))
      .foregroundColor(.{main})
      .lineLimit(1)
    Text(verbatim: "Send follow-up email")
      .font(.system(size: 12))
      .foregroundColor(.secondary)
      .lineLimit(2)
  Spacer()
  Text(verbatim: "Review")
    .font(.system(size: 12, weight: .semibold))
    .foregroundColor(Color(srgb: "#34C759FF"))
    .padding(.horizontal, 8)
    .padding(.vertical, 4)
    .background(.white.opacity({fill}))
    .clipShape(RoundedRectangle(cornerRadius: 12, style: .continuous))
  .padding(.vertical, 2)
Divider()
  .opacity({divider})
)";
  for (const SchemeCase& c : kSchemeCases) {
    SCOPED_TRACE(toString(c.scheme));
    // The item with id "1" is followed by "2", so it is not the last row and keeps its divider.
    const SuggestionsWidgetEntryView view = viewOf(c.scheme, {fullItem("1"), fullItem("2")});
    EXPECT_EQ(outline(view.suggestionRow(fullItem("1"))),
              fillIn(std::string(kRow), {{"main", c.main}, {"fill", c.fill}, {"divider", c.divider}}));
  }
}

TEST(SuggestionCard, WithNothingOptionalIsAnEmptyPanel) {
  const WidgetSuggestionItem bare{.id = "1", .status = "active"};
  // With no memory text, description or label, every child is dropped and only the panel's
  // padding, fill and clip remain.
  EXPECT_EQ(toOutline(viewOf(ColorScheme::light, {bare}).suggestionCard(bare)),
            R"(VStack(alignment: .leading, spacing: 2)
  .padding(.vertical, 3)
  .padding(.horizontal, 6)
  .background(.white.opacity(0.6))
  .clipShape(RoundedRectangle(cornerRadius: 8, style: .continuous))
)");
}

struct OptionalFieldsCase {
  std::string_view name;
  WidgetSuggestionItem item;
  std::vector<std::string> cardTexts, cardDots;
  std::vector<std::string> rowTexts, rowDots;
};

// The expected dot is #4A90D9 whenever the colour is absent. The card draws its dot only when
// there is memory text, while the row always draws one. An empty colour string reads as opaque
// black instead of the default.
TEST(SuggestionItems, AnAbsentFieldRemovesItsElement) {
  const OptionalFieldsCase cases[] = {
      {"NothingOptional", {.id = "x"}, {}, {}, {}, {"#4A90D9FF"}},
      {"LabelWithoutDescription", {.id = "x", .actionLabel = "Review"}, {}, {}, {"Review"}, {"#4A90D9FF"}},
      {"DescriptionWithoutLabel",
       {.id = "x", .actionDisplayText = "Update timeline"},
       {"Update timeline"},
       {},
       {"Update timeline"},
       {"#4A90D9FF"}},
      // The card's dot belongs to its memory line; the row's stands alone.
      {"ColourWithoutMemoryText", {.id = "x", .memoryColor = "D9A04A"}, {}, {}, {}, {"#D9A04AFF"}},
      {"MemoryTextWithoutColour",
       {.id = "x", .memoryText = "Design review"},
       {"Design review"},
       {"#4A90D9FF"},
       {"Design review"},
       {"#4A90D9FF"}},
      {"EmptyColourIsBlackNotTheDefault",
       {.id = "x", .memoryText = "Notes", .memoryColor = ""},
       {"Notes"},
       {"#000000FF"},
       {"Notes"},
       {"#000000FF"}},
  };
  for (const OptionalFieldsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SuggestionsWidgetEntryView view = viewOf(ColorScheme::light, {c.item});
    const View card = view.suggestionCard(c.item);
    EXPECT_EQ(testing::shownTexts(card), c.cardTexts);
    EXPECT_EQ(testing::dotFills(card), c.cardDots);
    const std::vector<View> row = view.suggestionRow(c.item).views();
    // A single item is the last shown, so the row comes without a divider.
    ASSERT_EQ(row.size(), 1u);  // the only item is the last shown
    EXPECT_EQ(testing::shownTexts(row[0]), c.rowTexts);
    EXPECT_EQ(testing::dotFills(row[0]), c.rowDots);
  }
}

TEST(SuggestionCard, DescriptionLineKeepsItsSpacerWithoutALabel) {
  const WidgetSuggestionItem item{.id = "x", .actionDisplayText = "Update timeline"};
  const View card = viewOf(ColorScheme::light, {item}).suggestionCard(item);
  // With no memory text, the card's first child is the description line; it holds the text and the
  // spacer that would push a label to the end.
  const auto& actionLine = std::get<node::HStack>(std::get<node::VStack>(card.node).children.at(0).node);
  ASSERT_EQ(actionLine.children.size(), 2u);
  EXPECT_EQ(actionLine.children[1], Spacer());
}

struct ColourCase {
  std::string_view name;
  std::optional<std::string> memoryColor, actionColor;
  std::string_view dot, action;
};

// Only a missing colour takes the defaults #4A90D9 and #007AFF. A present text goes through the
// hex parser as it stands. Eight unreadable characters give transparent black, six give opaque
// black, and "80FF0000" gives red at alpha 80, which hexText prints last.
TEST(SuggestionItemStyle, OnlyAnAbsentColourFallsBack) {
  const ColourCase cases[] = {
      {"BothAbsent", std::nullopt, std::nullopt, "#4A90D9FF", "#007AFFFF"},
      {"BothPresent", "#D94A4A", "4AD97A", "#D94A4AFF", "#4AD97AFF"},
      {"EmptyIsOpaqueBlack", "", "", "#000000FF", "#000000FF"},
      {"UnreadableTextsAsTheParserReadsThem", "ZZZZZZZZ", "GGGGGG", "#00000000", "#000000FF"},
      {"AlphaFirst", "80FF0000", std::nullopt, "#FF000080", "#007AFFFF"},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    const WidgetSuggestionItem item{.id = "x", .memoryColor = c.memoryColor, .actionColor = c.actionColor};
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
      const SuggestionItemStyle style = suggestionItemStyle(item, scheme);
      EXPECT_EQ(hexText(std::get<SRGBColor>(style.dot.value)), c.dot);
      EXPECT_EQ(hexText(std::get<SRGBColor>(style.action.value)), c.action);
    }
  }
}

TEST(SuggestionItemStyle, SchemeChangesOnlyTextFillAndDivider) {
  const WidgetSuggestionItem item = fullItem();
  const SuggestionItemStyle light = suggestionItemStyle(item, ColorScheme::light);
  const SuggestionItemStyle dark = suggestionItemStyle(item, ColorScheme::dark);
  EXPECT_EQ(light.mainText, Color::primary());
  EXPECT_EQ(dark.mainText, Color::white());
  EXPECT_EQ(light.itemFill, Color::white().opacity(0.6));
  EXPECT_EQ(dark.itemFill, Color::white().opacity(0.1));
  EXPECT_EQ(light.dividerOpacity, 0.3);
  EXPECT_EQ(dark.dividerOpacity, 0.2);
  // The dot and action colours come from the item alone, so they are the same in both schemes.
  EXPECT_EQ(light.dot, dark.dot);
  EXPECT_EQ(light.action, dark.action);
}

TEST(SuggestionRow, DividerUnderEveryRowButTheLastShown) {
  for (const testing::DividerCase& c : testing::dividerCases()) {
    SCOPED_TRACE(c.name);
    std::vector<WidgetSuggestionItem> suggestions;
    for (const std::string& id : c.ids) suggestions.push_back(fullItem(id));
    // Each case's ids become full items, and the large layout's parts report how many views each
    // element produced.
    const auto parts = testing::layoutParts(viewOf(ColorScheme::dark, suggestions).largeLayout());
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->viewsPerElement, c.viewsPerElement);
  }
  // With no list there is no last row to leave the divider out under.
  EXPECT_TRUE(suggestionRowHasDivider({}, fullItem()));
  EXPECT_EQ(viewOf(ColorScheme::dark, {}).suggestionRow(fullItem()).views().size(), 2u);
}

}  // namespace
}  // namespace olvero
