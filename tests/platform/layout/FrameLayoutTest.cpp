/*
 * Checks the geometry helpers behind frame-like modifiers and shapes by calling each one directly
 * on plain numbers. The helpers cover padding insets, proposals and sizes through fixed and
 * flexible frames, placing a child in its container, and the paths and containment of circles and
 * rounded rectangles. Most tests run a table of cases through one assertion, streaming a name or
 * toString into the failure message so a failing row can be told apart. The path tests read
 * elements back by index and kind, so they depend on the element order the path builders emit.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "platform/layout/FrameLayout.h"
#include "platform/layout/ShapePath.h"

namespace olvero {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The expected insets show the field order: the first and third hold the top and bottom edges, and
// the second and fourth hold the horizontal ones. Edges outside the set get zero.
TEST(Padding, InsetsPerEdgeSet) {
  const struct {
    EdgeSet edges;
    EdgeInsets insets;
  } cases[] = {
      {EdgeSet::all, {4, 4, 4, 4}},
      {EdgeSet::horizontal, {0, 4, 0, 4}},
      {EdgeSet::vertical, {4, 0, 4, 0}},
      {EdgeSet::top, {4, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(paddingInsets(c.edges, 4), c.insets) << toString(c.edges);
}

// With insets of 2 and 6, the offer shrinks to 100 − 6 − 6 = 88 by 30 − 2 − 2 = 26, and the size
// grows to 50 + 12 = 62 by 17 + 4 = 21. The differences 10 − 12 and 3 − 4 clamp to zero.
TEST(Padding, ShrinksTheOfferAndGrowsTheSize) {
  const EdgeInsets insets{2, 6, 2, 6};
  EXPECT_EQ(insetProposal({100, 30}, insets), (ProposedSize{88, 26}));
  EXPECT_EQ(insetProposal({10, 3}, insets), (ProposedSize{0, 0})) << "never below zero";
  EXPECT_EQ(insetProposal({kInf, 30}, insets), (ProposedSize{kInf, 26})) << "infinity stays infinite";
  EXPECT_EQ(outsetSize({50, 17}, insets), (Size{62, 21}));
}

// A nullopt length leaves that axis alone: the offered 50 passes through to the child, and the
// child's 17 becomes the frame's height.
TEST(FixedFrame, GivenLengthsReplaceTheOfferAndTheChildsLength) {
  EXPECT_EQ(fixedFrameProposal({100, 50}, 6, 6), (ProposedSize{6, 6}));
  EXPECT_EQ(fixedFrameSize({40, 17}, 6, 6), (Size{6, 6})) << "a child larger than the frame does not grow it";
  EXPECT_EQ(fixedFrameProposal({100, 50}, 6, std::nullopt), (ProposedSize{6, 50}));
  EXPECT_EQ(fixedFrameSize({40, 17}, 6, std::nullopt), (Size{6, 17}));
}

TEST(FlexibleFrame, InfiniteMaximumFillsTheOffer) {
  const struct {
    std::string name;
    double offered;
    double child;
    std::optional<double> maximum;
    double length;
  } cases[] = {
      {"infinite maximum fills the offer", 300, 80, kInf, 300},
      {"offered infinity, it is infinite", kInf, 80, kInf, kInf},
      {"never smaller than its child", 60, 80, kInf, 80},
      {"a finite maximum caps it", 300, 80, 120, 120},
      {"no maximum: the child's length", 300, 80, std::nullopt, 80},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(flexibleFrameLength(c.offered, c.child, c.maximum), c.length) << c.name;
  }
  // The proposal to the child is the offer capped by the maximum, or the offer itself when there
  // is no maximum.
  EXPECT_EQ(flexibleFrameProposal(300, 120), 120);
  EXPECT_EQ(flexibleFrameProposal(300, std::nullopt), 300);
}

// Container at (10, 20), 100×50, child 40×20: centred gives x = 10 + (100 − 40) / 2 = 40 and y =
// 20 + (50 − 20) / 2 = 35. Trailing and bottom give 10 + 60 = 70 and 20 + 30 = 50. A child 140
// wide gives 10 − 40 / 2 = −10.
TEST(Alignment, PlacesTheChildInsideItsContainer) {
  const Rect container{{10, 20}, {100, 50}};
  const struct {
    Alignment alignment;
    Point origin;
  } cases[] = {
      {Alignment::center, {40, 35}},
      {{HorizontalAlignment::leading, VerticalAlignment::top}, {10, 20}},
      {{HorizontalAlignment::trailing, VerticalAlignment::bottom}, {70, 50}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(alignedOrigin(container, {40, 20}, c.alignment), c.origin) << toString(c.alignment);
  }
  EXPECT_EQ(alignedOrigin(container, {140, 20}, Alignment::center).x, -10) << "a wider child overhangs evenly";
}

// The circle's side is the frame's shorter side: a 40×20 frame gives 20, centred at x = 10 + (40 −
// 20) / 2 = 20.
TEST(Circle, FitsItsFrameCentred) {
  EXPECT_EQ(circleRect({{0, 0}, {12, 12}}), (Rect{{0, 0}, {12, 12}}));
  EXPECT_EQ(circleRect({{10, 0}, {40, 20}}), (Rect{{20, 0}, {20, 20}}));
}

// The points a path passes through or bends towards.
std::vector<Point> pointsOf(const Path& path) {
  std::vector<Point> points;
  // Control points are collected along with end points, because a cubic curve stays within the
  // hull of its four points, so keeping all of them inside a rect keeps the curve inside it.
  // Element kinds other than these three add nothing.
  for (const PathElement& element : path) {
    if (const auto* move = std::get_if<path::MoveTo>(&element)) points.push_back(move->point);
    if (const auto* line = std::get_if<path::LineTo>(&element)) points.push_back(line->point);
    if (const auto* curve = std::get_if<path::CurveTo>(&element)) {
      points.insert(points.end(), {curve->control1, curve->control2, curve->point});
    }
  }
  return points;
}

TEST(RoundedRectangle, ContinuousCornersBendEarlierThanCircularOnes) {
  const Rect rect{{0, 0}, {100, 60}};
  const Path continuous = roundedRectanglePath(rect, {10, RoundedCornerStyle::continuous});
  const Path circular = roundedRectanglePath(rect, {10, RoundedCornerStyle::circular});
  EXPECT_DOUBLE_EQ(std::get<path::MoveTo>(continuous.front()).point.x, 10 * kContinuousCornerExtent);
  EXPECT_EQ(std::get<path::MoveTo>(circular.front()).point.x, 10);
  // The first control point after the straight edge stays on the edge, so the curvature
  // starts from zero.
  const auto& firstCurve = std::get<path::CurveTo>(continuous[2]);
  EXPECT_EQ(firstCurve.control1.y, 0);
  EXPECT_EQ(firstCurve.control2.y, 0);
  for (const Path& path : {continuous, circular}) {
    for (const Point& p : pointsOf(path)) {
      EXPECT_TRUE(p.x >= 0 && p.x <= 100 && p.y >= 0 && p.y <= 60) << p.x << ", " << p.y << " outside the rect";
    }
  }
}

TEST(RoundedRectangle, RadiusIsCappedAndCornersEaseToCirclesWhenShort) {
  // 20 high: the radius stops at 10, and a continuous corner has no room to bend early.
  const Path badge = roundedRectanglePath({{0, 0}, {60, 20}}, {12, RoundedCornerStyle::continuous});
  EXPECT_EQ(std::get<path::MoveTo>(badge.front()).point, (Point{10, 0}));
  const Path square = roundedRectanglePath({{0, 0}, {10, 10}}, {0, RoundedCornerStyle::continuous});
  EXPECT_EQ(square.size(), 5u) << "no radius: a plain rectangle";
}

// Card 100×40 with radius 8: a rect counts as contained when it lies in the card and clear of the
// rounded corners. The strip from x 20 to 80 avoids the corners, the strip from x 0 enters the
// top-left one, and the rect ending at x 110 leaves the card.
TEST(RoundedRectangle, ContainsWhatKeepsClearOfItsCorners) {
  const Rect card{{0, 0}, {100, 40}};
  const RoundedRectangle shape{8, RoundedCornerStyle::continuous};
  const struct {
    std::string name;
    Rect inner;
    bool contained;
  } cases[] = {
      {"text inside the padding", {{6, 3}, {80, 34}}, true},
      {"the whole card", card, false},
      {"a strip along the top edge, between the corners", {{20, 0}, {60, 2}}, true},
      {"a strip reaching into a corner", {{0, 0}, {60, 2}}, false},
      {"sticking out", {{90, 10}, {20, 10}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(roundedRectangleContains(card, shape, c.inner), c.contained) << c.name;
}

}  // namespace
}  // namespace olvero
