#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "extension/RemindersWidget.h"
#include "extension/SuggestionsWidget.h"
#include "platform/layout/WidgetCanvas.h"
#include "platform/render/WidgetRenderer.h"
#include "platform/views/ViewBuilder.h"
#include "reminders/RemindersEntry.h"
#include "reminders/RemindersProvider.h"
#include "suggestions/SuggestionsEntry.h"
#include "suggestions/SuggestionsProvider.h"
#include "support/PngPixels.h"

namespace olvero {
namespace {

using testing::PngPixels;
using testing::Rgba;

constexpr Rgba kWhite{255, 255, 255, 255};

std::string render(const View& view, WidgetFamily family, ColorScheme scheme, double scale = 2,
                   ImageFormat format = ImageFormat::png) {
  return renderWidget(view, {.colorScheme = scheme, .widgetFamily = family},
                      {.scale = scale, .format = format, .localization = {}})
      .bytes;
}

template <class Widget, class Entry>
View widgetView(const Entry& entry, WidgetFamily family, ColorScheme scheme) {
  return Widget{}.body().content(AnyEntry(entry), {.colorScheme = scheme, .widgetFamily = family});
}

// `content` on a white widget.
View onWhite(View content) {
  return std::move(content).containerBackground(ContainerBackgroundPlacement::widget, Alignment::center,
                                                Color::white());
}

// The smallest rectangle of pixels, in device pixels, for which `inked` holds.
struct InkBox {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
  bool empty() const { return right < left; }
  double centreX() const { return (left + right + 1) / 2.0; }
  double centreY() const { return (top + bottom + 1) / 2.0; }
};
template <class Predicate>
InkBox inkBox(const PngPixels& image, Predicate inked) {
  InkBox box{image.width(), image.height(), -1, -1};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!inked(image.at(x, y))) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}
// Opaque and not white: ink on a white widget, leaving out the transparent corners.
auto notWhite = [](const Rgba& pixel) { return pixel.alpha == 255 && !testing::near(pixel, kWhite, 8); };

TEST(Render, GradientBackgroundRunsFromTopStopToBottomStop) {
  const struct {
    ColorScheme scheme;
    Rgba top;
    Rgba bottom;
  } cases[] = {
      {ColorScheme::light, {254, 247, 234, 255}, {246, 217, 225, 255}},
      {ColorScheme::dark, {42, 31, 36, 255}, {26, 21, 32, 255}},
  };
  for (const auto& c : cases) {
    const PngPixels image(
        render(widgetView<SuggestionsWidget>(SuggestionsEntry{}, WidgetFamily::systemMedium, c.scheme),
               WidgetFamily::systemMedium, c.scheme));
    const int middle = image.width() / 2;
    EXPECT_TRUE(testing::near(image.at(middle, 0), c.top, 1)) << toString(c.scheme) << ": " << image.at(middle, 0);
    EXPECT_TRUE(testing::near(image.at(middle, image.height() - 1), c.bottom, 1))
        << toString(c.scheme) << ": " << image.at(middle, image.height() - 1);
  }
}

// A dark widget drawn with the dark column of the colour table, probed where a light value
// would make it unreadable: the window background, a secondary text ("Today" at the header's
// end) and the faint dividers between the rows. The expected pixels are the table's dark
// values composited over the dark background.
TEST(Render, DarkWidgetDrawsTheDarkBackgroundSecondaryTextAndDividers) {
  constexpr double kScale = 3;
  constexpr Rgba kBackground{50, 50, 50, 255};
  // secondary (235, 235, 245) at 0.6, where the glyphs cover whole pixels.
  constexpr Rgba kSecondaryText{161, 161, 167, 255};
  // The separator (84, 84, 88) at 0.6, under the divider's own opacity of 0.3.
  constexpr Rgba kDivider{56, 56, 57, 255};

  const RemindersEntry entry = RemindersProvider{}.placeholder({.family = WidgetFamily::systemLarge});
  const PngPixels image(render(widgetView<RemindersWidget>(entry, WidgetFamily::systemLarge, ColorScheme::dark),
                               WidgetFamily::systemLarge, ColorScheme::dark, kScale));
  const Rect content = widgetContentRect(WidgetFamily::systemLarge);
  const auto device = [](double points) { return static_cast<int>(points * kScale); };

  // Below the few rows there is only the background.
  EXPECT_EQ(image.at(image.width() / 2, device(content.maxY()) - 2), kBackground);

  // The header's right end: the text's inkiest pixel is the colour itself.
  Rgba inkiest = kBackground;
  const auto inkOf = [&](const Rgba& p) {
    return std::abs(p.red - kBackground.red) + std::abs(p.green - kBackground.green) +
           std::abs(p.blue - kBackground.blue);
  };
  for (int y = device(content.minY()); y < device(content.minY() + 20); ++y) {
    for (int x = device(content.maxX() - 40); x < device(content.maxX()); ++x) {
      if (inkOf(image.at(x, y)) > inkOf(inkiest)) inkiest = image.at(x, y);
    }
  }
  EXPECT_TRUE(testing::near(inkiest, kSecondaryText, 2)) << inkiest;

  // Down a column past the rows' texts, under the header, only the two dividers mark the
  // background: under the first and second of the three rows shown.
  const int x = device(content.maxX() - 12);
  std::vector<Rgba> marks;
  for (int y = device(content.minY() + 24); y < device(content.maxY()); ++y) {
    if (image.at(x, y) != kBackground) marks.push_back(image.at(x, y));
  }
  ASSERT_EQ(marks.size(), 2u) << "divider pixels in column " << x;
  for (const Rgba& mark : marks) EXPECT_TRUE(testing::near(mark, kDivider, 1)) << mark;
}

TEST(Render, CanvasIsTheFamilysSizeWithTransparentRoundedCorners) {
  const struct {
    WidgetFamily family;
    double scale;
    int width, height;
  } cases[] = {
      {WidgetFamily::systemSmall, 1, 170, 170},
      {WidgetFamily::systemMedium, 2, 728, 340},
      {WidgetFamily::systemLarge, 3, 1092, 1146},
  };
  for (const auto& c : cases) {
    const PngPixels image(render(widgetView<RemindersWidget>(RemindersEntry{}, c.family, ColorScheme::light), c.family,
                                 ColorScheme::light, c.scale));
    ASSERT_EQ(image.width(), c.width);
    ASSERT_EQ(image.height(), c.height);
    const int inset = static_cast<int>(3 * c.scale);  // well inside the 22-point corner
    for (const auto& [x, y] : {std::pair{0, 0},
                               {inset, inset},
                               {c.width - 1, 0},
                               {0, c.height - 1},
                               {c.width - 1 - inset, c.height - 1 - inset}}) {
      EXPECT_EQ(image.at(x, y).alpha, 0) << "corner pixel " << x << ", " << y;
    }
    // The window background reaches every edge between the corners.
    for (const auto& [x, y] :
         {std::pair{c.width / 2, 0}, {0, c.height / 2}, {c.width - 1, c.height / 2}, {c.width / 2, c.height - 1}}) {
      EXPECT_EQ(image.at(x, y), (Rgba{236, 236, 236, 255})) << "edge pixel " << x << ", " << y;
    }
  }
}

// Content that overflows the canvas, and a background that is not one fill: both are cut to
// the widget's outline.
TEST(Render, NothingIsDrawnOutsideTheWidget) {
  const View tooLarge = View(Color::srgb(1, 0, 0))
                            .frame({.width = 500, .height = 500})
                            .containerBackground(ContainerBackgroundPlacement::widget, Alignment::center,
                                                 VStack({.spacing = 0}, {Color::white(), Color::gray()}));
  const PngPixels image(render(tooLarge, WidgetFamily::systemSmall, ColorScheme::light));
  for (const auto& [x, y] : {std::pair{0, 0}, {339, 0}, {0, 339}, {339, 339}, {4, 4}}) {
    EXPECT_EQ(image.at(x, y).alpha, 0) << x << ", " << y;
  }
  EXPECT_EQ(image.at(170, 0), (Rgba{255, 0, 0, 255}));
}

TEST(Render, EmptyStateIsCentredInTheWidget) {
  const PngPixels image(
      render(widgetView<RemindersWidget>(RemindersEntry{}, WidgetFamily::systemMedium, ColorScheme::light),
             WidgetFamily::systemMedium, ColorScheme::light));
  const InkBox check = inkBox(image, [](const Rgba& p) { return testing::near(p, {52, 199, 89, 255}, 30); });
  ASSERT_FALSE(check.empty());
  EXPECT_NEAR(check.centreX(), image.width() / 2.0, 1.5);
  // Everything not the window background: symbol on top, the two lines of text under it.
  const InkBox all = inkBox(image, [](const Rgba& p) {
    return p.alpha == 255 && !testing::near(p, {236, 236, 236, 255}, 12);
  });
  EXPECT_NEAR(all.centreX(), image.width() / 2.0, 1.5);
  EXPECT_NEAR(all.centreY(), image.height() / 2.0, 6) << "the text's descent below its ink allows a little";
}

TEST(Render, LongTitleIsCutWithinItsRow) {
  const std::string title = "Renew the passport before the summer holidays begin, and book the photos first";
  const View row = HStack(
      {.alignment = VerticalAlignment::center, .spacing = 6},
      {
          Circle().fill(Color::gray()).frame({.width = 5, .height = 5, .alignment = Alignment::center}),
          Text(title).font(Font::system(13, Font::Weight::medium)).lineLimit(1).foregroundColor(Color::srgb(1, 0, 0)),
          Spacer(),
      });
  const View list = VStack({.alignment = HorizontalAlignment::leading, .spacing = 0}, {row, Spacer(0)});
  const PngPixels image(render(onWhite(list), WidgetFamily::systemSmall, ColorScheme::light));
  const InkBox red = inkBox(image, [](const Rgba& p) { return p.red > 200 && p.green < 120 && p.blue < 120; });
  ASSERT_FALSE(red.empty());
  const double scale = 2;
  const Rect content = widgetContentRect(WidgetFamily::systemSmall);
  // The title keeps to one line at the top and ends before the row's spacer.
  EXPECT_LE(red.right, (content.maxX() - 8) * scale) << "the spacer keeps its 8 points";
  EXPECT_GE(red.right, (content.maxX() - 30) * scale) << "the title runs up to the spacer";
  EXPECT_LT(red.bottom - red.top, 18 * scale) << "one line of 13-point text";
  EXPECT_GE(red.top, content.minY() * scale);
}

TEST(Render, SameInputGivesTheSameBytes) {
  const SuggestionsEntry entry{.date = {}, .suggestions = sampleSuggestions(), .total = 9, .isPlaceholder = true};
  const View view = widgetView<SuggestionsWidget>(entry, WidgetFamily::systemLarge, ColorScheme::dark);
  for (const ImageFormat format : {ImageFormat::png, ImageFormat::svg}) {
    const std::string first = render(view, WidgetFamily::systemLarge, ColorScheme::dark, 2, format);
    EXPECT_EQ(render(view, WidgetFamily::systemLarge, ColorScheme::dark, 2, format), first) << toString(format);
  }
}

TEST(Render, SvgIsADocumentOfTheWidgetsSizeInPoints) {
  const std::string svg =
      render(widgetView<RemindersWidget>(RemindersEntry{}, WidgetFamily::systemMedium, ColorScheme::light),
             WidgetFamily::systemMedium, ColorScheme::light, 2, ImageFormat::svg);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find(R"(width="364px" height="170px")"), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

// Occurrences of `what` in `text`.
std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// Two overlapping fills at opacity 0.5: drawn as one layer, the top one covers the one under
// it and the layer is then half transparent over white; drawn one by one, blue would show
// through red.
TEST(Render, OpacityDrawsItsSubtreeAsOneLayer) {
  const View square = View(Color::srgb(1, 0, 0))
                          .frame({.width = 40, .height = 40, .alignment = Alignment::center})
                          .background(Color::srgb(0, 0, 1))
                          .opacity(0.5);
  const PngPixels image(render(onWhite(square), WidgetFamily::systemSmall, ColorScheme::light));
  const Rgba centre = image.at(image.width() / 2, image.height() / 2);
  EXPECT_TRUE(testing::near(centre, {255, 128, 128, 255}, 2)) << centre;
}

// A blue card, 100 × 60 points on the 170-point canvas, spanning (35, 55) to (135, 115):
// filled whole, or by two halves that reach into its corners.
View blueCard(bool inHalves) {
  const View fill = inHalves ? HStack({.alignment = VerticalAlignment::center, .spacing = 0},
                                      {View(Color::srgb(0, 0, 1)).frame({.width = 50, .height = 60}),
                                       View(Color::srgb(0, 0, 1)).frame({.width = 50, .height = 60})})
                             : View(Color::srgb(0, 0, 1)).frame({.width = 100, .height = 60});
  return fill.clipShape({.cornerRadius = 12, .style = RoundedCornerStyle::continuous});
}

// A layer is pushed only for a subtree of two or more marks: a single mark, such as a divider
// at 0.3, is drawn with its alpha scaled. Cairo writes each layer into an SVG document as a
// surface of its own, besides the page's.
TEST(Render, OpacityPushesALayerOnlyForTwoOrMoreMarks) {
  const auto surfaces = [](const View& view) {
    return occurrences(render(onWhite(view), WidgetFamily::systemSmall, ColorScheme::light, 2, ImageFormat::svg),
                       "id=\"surface");
  };
  EXPECT_EQ(surfaces(Divider().opacity(0.3)), 1u);
  EXPECT_EQ(
      surfaces(
          View(Color::srgb(1, 0, 0)).frame({.width = 40, .height = 40}).background(Color::srgb(0, 0, 1)).opacity(0.5)),
      2u);
}

TEST(Render, ClipShapeCutsTheCornersOfWhatItClips) {
  for (const bool inHalves : {false, true}) {
    const PngPixels image(render(onWhite(blueCard(inHalves)), WidgetFamily::systemSmall, ColorScheme::light, 1));
    EXPECT_EQ(image.at(35, 55), kWhite) << "the corner is cut away; in halves: " << inHalves;
    EXPECT_EQ(image.at(134, 114), kWhite) << "in halves: " << inHalves;
    EXPECT_EQ(image.at(85, 55), (Rgba{0, 0, 255, 255})) << "the top edge between the corners stays";
    EXPECT_EQ(image.at(85, 85), (Rgba{0, 0, 255, 255}));
  }
}

// A clip is pushed only when something inside reaches into the rounded corners: a badge's text
// keeps clear of them, and its background is filled in the rounded shape instead. Cairo writes
// an SVG clip path for each clip it is given, so the documents tell.
TEST(Render, ClipIsPushedOnlyWhenSomethingReachesTheCorners) {
  const auto clipPaths = [](const View& view) {
    return occurrences(render(onWhite(view), WidgetFamily::systemSmall, ColorScheme::light, 2, ImageFormat::svg),
                       "<clipPath");
  };
  const View text = Text(std::string("Review")).font(Font::system(12, Font::Weight::semibold));
  const View badge = text.padding(EdgeSet::horizontal, 8).padding(EdgeSet::vertical, 4).background(Color::gray());
  EXPECT_EQ(clipPaths(badge.clipShape({.cornerRadius = 12, .style = RoundedCornerStyle::continuous})),
            clipPaths(badge));
  EXPECT_GT(clipPaths(blueCard(true)), clipPaths(blueCard(false)));
}

TEST(Render, DividerIsOneDevicePixelAtEveryScale) {
  const View list = VStack({.alignment = HorizontalAlignment::leading, .spacing = 10},
                           {Text(std::string("above")), Divider(), Text(std::string("below"))});
  for (const double scale : {1.0, 2.0, 3.0}) {
    const PngPixels image(render(onWhite(list), WidgetFamily::systemMedium, ColorScheme::light, scale));
    // Down a column past the texts' end, only the divider marks the white.
    const int x = image.width() - static_cast<int>(30 * scale);
    int marked = 0;
    for (int y = 0; y < image.height(); ++y) marked += notWhite(image.at(x, y));
    EXPECT_EQ(marked, 1) << "at scale " << scale;
  }
}

TEST(Render, SymbolsAreTintedByTheForegroundColourInsideTheirSquare) {
  for (const char* name : {"bell.fill", "clock", "checkmark.circle", "sparkle", "sparkles"}) {
    const View symbol = Image(name).font(Font::system(28)).foregroundColor(Color::srgb(1, 0, 0));
    const PngPixels image(render(onWhite(symbol), WidgetFamily::systemSmall, ColorScheme::light));
    const InkBox ink = inkBox(image, notWhite);
    ASSERT_FALSE(ink.empty()) << name;
    // The symbol's square is 1.15 × 28 points, centred on the canvas.
    const double half = 28 * 1.15 / 2 * 2;
    EXPECT_GE(ink.left, image.width() / 2.0 - half) << name;
    EXPECT_LE(ink.right, image.width() / 2.0 + half) << name;
    EXPECT_GE(ink.top, image.height() / 2.0 - half) << name;
    EXPECT_LE(ink.bottom, image.height() / 2.0 + half) << name;
    const InkBox solid = inkBox(image, [](const Rgba& p) { return p == Rgba{255, 0, 0, 255}; });
    EXPECT_FALSE(solid.empty()) << name << " has no pixel of its colour";
  }
  const PngPixels unknown(render(onWhite(Image("no.such.symbol")), WidgetFamily::systemSmall, ColorScheme::light));
  EXPECT_TRUE(inkBox(unknown, notWhite).empty()) << "an unknown symbol draws nothing";
}

}  // namespace
}  // namespace olvero
