/*
 * Lays out whole view trees and compares the result, printed by toOutline as each node's kind,
 * origin and size indented by depth, with expected text. layoutIn places the view in a rect at the
 * origin and measures text with FixedAdvanceTextMeasurer, so every size follows from character
 * counts and font sizes. One test swaps in a recording measurer to check the line limits the
 * layout asks for, and the last reads laid-out items to check that font and colour reach nested
 * texts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FixedAdvanceTextMeasurer.h"
#include "platform/layout/Layout.h"
#include "platform/layout/LayoutOutline.h"
#include "platform/views/ViewBuilder.h"

namespace olvero {
namespace {

using testing::FixedAdvanceTextMeasurer;

// Texts here are half their font size wide per character and 1.25 font sizes high per line.
LayoutNode layoutIn(const View& view, Size size, double displayScale = 2) {
  FixedAdvanceTextMeasurer measurer;
  // The display scale sets the thickness of a divider: 0.5 at the default scale 2 and 1 at scale
  // 1, as the outlines show.
  const LayoutEnvironment environment{.values = {}, .displayScale = displayScale, .localization = {}};
  return layout(view, {{0, 0}, size}, environment, measurer);
}

// Built by appending: GCC 12 at -O3 takes `"\n" + text` for an overlapping copy and warns.
std::string outlineIn(const View& view, Size size, double displayScale = 2) {
  std::string outline = "\n";
  outline += toOutline(layoutIn(view, size, displayScale));
  return outline;
}

// At 200 wide, the symbol is 13.8 square for font 12, "Reminders" is 9 × 7 = 63 by 17.5, and
// "Today" is 5 × 6 = 30 by 15. The spacer runs from 13.8 + 8 + 63 = 84.8 to 200 − 30 = 170. The
// row is as high as its tallest child, 17.5, and is centred at (100 − 17.5) / 2 = 41.25. Shorter
// children are centred within it, the symbol at 43.1.
TEST(Layout, HeaderSharesItsRowAndSpacerKeepsTitlesApart) {
  // At 100 wide, 100 − 13.8 − 8 − 30 = 48.2 is left for the title and the spacer. The title takes
  // five characters a line, so it is 35 wide over two lines of 17.5. The spacer keeps the
  // remaining 13.2, and the 35-high row centres at 32.5.
  const View header = HStack({}, {Image("bell.fill").font(Font::system(12, Font::Weight::semibold)),
                                  Text(LocalizedStringKey("Reminders")).font(Font::system(14, Font::Weight::semibold)),
                                  Spacer(), Text(LocalizedStringKey("Today")).font(Font::system(12))});
  // Default spacing 8 after the symbol; the spacer alone separates the titles.
  EXPECT_EQ(outlineIn(header, {200, 100}), R"(
HStack (0, 41.25) 200×17.5
  Image("bell.fill") (0, 43.1) 13.8×13.8
  Text("Reminders") (21.8, 41.25) 63×17.5
  Spacer (84.8, 50) 85.2×0
  Text("Today") (170, 42.5) 30×15
)");
  // Too narrow for both titles on one line: the most flexible, "Reminders", is offered what the
  // others leave and, having no line limit, wraps; the spacer takes the rest.
  EXPECT_EQ(outlineIn(header, {100, 100}), R"(
HStack (0, 32.5) 100×35
  Image("bell.fill") (0, 43.1) 13.8×13.8
  Text("Reminders") (21.8, 32.5) 35×35
  Spacer (56.8, 50) 13.2×0
  Text("Today") (70, 42.5) 30×15
)");
}

TEST(Layout, RowCutsALongTitleToItsLineAndCentresTheDot) {
  const View row =
      HStack({.alignment = VerticalAlignment::center, .spacing = 6},
             {
                 Circle().fill(Color::gray()).frame({.width = 5, .height = 5, .alignment = Alignment::center}),
                 VStack({.alignment = HorizontalAlignment::leading, .spacing = 1},
                        {
                            Text(std::string("Call the plumber about the leak"))
                                .font(Font::system(13, Font::Weight::medium))
                                .lineLimit(1),
                            HStack({.alignment = VerticalAlignment::center, .spacing = 2},
                                   {Image("clock").font(Font::system(9)),
                                    Text(std::string("9:00 AM")).font(Font::system(10))})
                                .foregroundColor(Color::secondary()),
                        }),
                 Spacer(),
             })
          .padding(EdgeSet::vertical, 2);
  // Widths: uncut, the title would be 31 × 6.5 = 201.5; held to one line, it is cut to 19
  // characters, 123.5. The clock and "9:00 AM" make 10.35 + 2 + 35 = 47.35. The spacer gets 150 −
  // 11 − 123.5 − 6 = 9.5.
  EXPECT_EQ(outlineIn(row, {150, 60}), R"(
padding (0, 13.13) 150×33.75
  HStack (0, 15.13) 150×29.75
    frame (0, 27.5) 5×5
      Circle (0, 27.5) 5×5
    VStack (11, 15.13) 123.5×29.75
      Text("Call the plumber about the leak") lines≤1 (11, 15.13) 123.5×16.25
      HStack (11, 32.38) 47.35×12.5
        Image("clock") (11, 33.45) 10.35×10.35
        Text("9:00 AM") (23.35, 32.38) 35×12.5
    Spacer (140.5, 30) 9.5×0
)");
}

// Inside the padding the column is 104×84 at (8, 8). Each text is 18 by 15, and with gaps of 3 the
// divider starts at y 26 and the second text at 26 + 0.5 + 3 = 29.5. The zero-minimum spacer takes
// the 84 − 39.5 = 44.5 that is left.
TEST(Layout, ListWithDividersFillsItsHeightThroughTheClosingSpacer) {
  const View list = VStack({.alignment = HorizontalAlignment::leading, .spacing = 3},
                           {
                               Text(std::string("One")).font(Font::system(12)),
                               Divider().opacity(0.3),
                               Text(std::string("Two")).font(Font::system(12)),
                               Spacer(0),
                           })
                        .padding(EdgeSet::all, 8);
  // At scale 2 a divider is half a point thick, and as wide as the list.
  EXPECT_EQ(outlineIn(list, {120, 100}), R"(
padding (0, 0) 120×100
  VStack (8, 8) 104×84
    Text("One") (8, 8) 18×15
    opacity(0.3) (8, 26) 104×0.5
      Divider (8, 26) 104×0.5
    Text("Two") (8, 29.5) 18×15
    Spacer (8, 47.5) 0×44.5
)");
}

TEST(Layout, InfiniteFrameFillsTheAreaAndCentresItsContent) {
  const View empty = VStack({.alignment = HorizontalAlignment::center, .spacing = 8},
                            {
                                Image("checkmark.circle").font(Font::system(28)),
                                Text(LocalizedStringKey("All clear!")).font(Font::system(14, Font::Weight::medium)),
                                Text(LocalizedStringKey("No reminders for today")).font(Font::system(12)),
                            })
                         .frame({.maxWidth = kInfinity, .maxHeight = kInfinity, .alignment = Alignment::center});
  // The column is 32.2 + 8 + 17.5 + 8 + 15 = 80.7 high and as wide as its widest text, 22 × 6 =
  // 132, so it is centred at (3, 28.65) in the 138 square. The symbol is centred inside it at x =
  // 3 + (132 − 32.2) / 2 = 52.9.
  EXPECT_EQ(outlineIn(empty, {138, 138}), R"(
frame (0, 0) 138×138
  VStack (3, 28.65) 132×80.7
    Image("checkmark.circle") (52.9, 28.65) 32.2×32.2
    Text("All clear!") (34, 68.85) 70×17.5
    Text("No reminders for today") (3, 94.35) 132×15
)");
}

TEST(Layout, CardModifiersEachKeepAFrame) {
  const View card = VStack({.alignment = HorizontalAlignment::leading, .spacing = 2},
                           {
                               Text(std::string("Morning notes")).font(Font::system(12)).lineLimit(1),
                           })
                        .padding(EdgeSet::vertical, 3)
                        .padding(EdgeSet::horizontal, 6)
                        .background(Color::white().opacity(0.6))
                        .clipShape({.cornerRadius = 8, .style = RoundedCornerStyle::continuous})
                        .opacity(0.5);
  // The text is 13 × 6 = 78 by 15; vertical padding makes 78×21, and horizontal padding makes
  // 90×21, centred at (55, 14.5). Background, clip shape and opacity each add a node with the same
  // frame as the node they wrap.
  EXPECT_EQ(outlineIn(card, {200, 50}), R"(
opacity(0.5) (55, 14.5) 90×21
  clipShape (55, 14.5) 90×21
    background (55, 14.5) 90×21
      padding (55, 14.5) 90×21
        padding (61, 14.5) 78×21
          VStack (61, 17.5) 78×15
            Text("Morning notes") lines≤1 (61, 17.5) 78×15
)");
}

TEST(Layout, TextGivesUpLinesTheHeightCannotHold) {
  const View column = VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                             {
                                 Text(std::string("twenty characters ok")).font(Font::system(10)).lineLimit(3),
                                 Text(std::string("fixed")).font(Font::system(10)),
                             });
  // Offered 50 points across, the first text needs two lines of ten characters; offered 30
  // points down, after the one-line text there is room for one line.
  EXPECT_EQ(outlineIn(column, {50, 100}), R"(
VStack (0, 31.25) 50×37.5
  Text("twenty characters ok") lines≤3 (0, 31.25) 50×25
  Text("fixed") (0, 56.25) 25×12.5
)");
  // At 30 high the first text's limit drops from 3 to the one line that fits, and the outline
  // prints the lowered limit.
  EXPECT_EQ(outlineIn(column, {50, 30}), R"(
VStack (0, 2.5) 50×25
  Text("twenty characters ok") lines≤1 (0, 2.5) 50×12.5
  Text("fixed") (0, 15) 25×12.5
)");
}

// Every question the layout asks of the measurer has a number of lines that can be seen,
// however long the text and however the stacks probe it, so that a measurer can bound its
// work by what is shown.
TEST(Layout, TextsAreMeasuredForWhatCanBeSeen) {
  // Forwards each call to the fixed-advance measurer and records the width and line limit it was
  // asked with.
  class Recording final : public TextMeasurer {
   public:
    TextMeasurement measure(const std::string& text, const Font& font, double width,
                            std::optional<int> lineLimit) override {
      asked.push_back({width, lineLimit});
      return fixed.measure(text, font, width, lineLimit);
    }
    FixedAdvanceTextMeasurer fixed;
    std::vector<std::pair<double, std::optional<int>>> asked;
  };
  const std::string longText(100000, 'x');
  const View column = VStack({.alignment = HorizontalAlignment::leading, .spacing = 1},
                             {
                                 Text(longText).font(Font::system(14)).lineLimit(2),
                                 HStack({}, {Image("clock"), Text(longText).font(Font::system(11)), Spacer()}),
                                 Text(longText + "\n" + longText).font(Font::system(11)),
                             });
  Recording measurer;
  const LayoutEnvironment environment{.values = {}, .displayScale = 2, .localization = {}};
  // Each text has 100000 characters, far more lines than 358 points can hold. One of them sits
  // beside a spacer in a row, and one is split by a newline.
  const LayoutNode root = layout(column, {{0, 0}, {340, 358}}, environment, measurer);
  ASSERT_FALSE(measurer.asked.empty());
  for (const auto& [width, lineLimit] : measurer.asked) {
    ASSERT_TRUE(lineLimit.has_value()) << width;
    // 358 points hold 26 lines of 13.75 points, the shortest here.
    EXPECT_LE(*lineLimit, 26);
  }
  EXPECT_LE(root.frame.size.height, 358);
}

TEST(Layout, DividerInARowStandsUprightAndUnknownSymbolsTakeNoRoom) {
  const View row = HStack({}, {Text(std::string("ab")).font(Font::system(10)), Divider(), Image("no.such.symbol"),
                               Text(std::string("cd")).font(Font::system(10))});
  // At scale 1 a divider in a row is vertical, 1 wide and as tall as the row, and the unknown
  // symbol is 0×0. The widths add to 10 + 8 + 1 + 8 + 0 + 8 + 10 = 45, centred at 27.5, so the
  // spacing still applies around the empty symbol.
  EXPECT_EQ(outlineIn(row, {100, 20}, 1), R"(
HStack (27.5, 0) 45×20
  Text("ab") (27.5, 3.75) 10×12.5
  Divider (45.5, 0) 1×20
  Image("no.such.symbol") (54.5, 10) 0×0
  Text("cd") (62.5, 3.75) 10×12.5
)");
}

TEST(Layout, FontAndColourReachTheWholeSubtreeInnermostWinning) {
  const View stack = VStack({}, {Text(std::string("inherits")),
                                 Text(std::string("own")).font(Font::system(20)).foregroundColor(Color::orange())})
                         .font(Font::system(10))
                         .foregroundColor(Color::secondary());
  // Font and foregroundColor add no layout node: the root is the stack itself, and its children
  // are the two texts in order.
  const LayoutNode root = layoutIn(stack, {200, 100});
  const auto& inherits = std::get<item::Text>(root.children[0].item);
  const auto& own = std::get<item::Text>(root.children[1].item);
  EXPECT_EQ(inherits.font, Font::system(10));
  EXPECT_EQ(inherits.color, Color::secondary());
  EXPECT_EQ(own.font, Font::system(20));
  EXPECT_EQ(own.color, Color::orange());
}

}  // namespace
}  // namespace olvero
