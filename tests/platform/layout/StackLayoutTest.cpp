/*
 * Checks how a stack divides its length, using Child ranges in place of views so that each case
 * can be read off its numbers. stackGaps picks the gap that follows each child except the last.
 * shareStackLength takes the total length, the children's kinds, the gaps and a callback that
 * reports how much a child takes of a given offer. The callback here clamps the offer to the
 * child's range, after rounding it down to whole steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/layout/StackLayout.h"

namespace olvero {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A child as a range: it takes what it is offered, clamped to [least, most]. A spacer takes at
// least its minimum and all it is offered beyond. A child with a step takes whole steps of
// what it is offered, as a text takes whole lines.
struct Child {
  StackChildKind kind = StackChildKind::view;
  double least = 0;
  double most = 0;
  // Zero lets a child take any length in its range; otherwise it takes only multiples of step.
  double step = 0;
};
Child fixed(double length) { return {StackChildKind::view, length, length}; }
Child flexible(double least, double most) { return {StackChildKind::view, least, most}; }
Child spacer(double minLength) { return {StackChildKind::spacer, minLength, kInf}; }
// Models a text of at most `most` lines; it takes one line even when offered less.
Child lines(double lineHeight, int most) { return {StackChildKind::view, lineHeight, most * lineHeight, lineHeight}; }

std::vector<StackChildKind> kindsOf(const std::vector<Child>& children) {
  std::vector<StackChildKind> kinds;
  kinds.reserve(children.size());
  for (const Child& child : children) kinds.push_back(child.kind);
  return kinds;
}

struct GapsCase {
  std::string name;
  std::vector<StackChildKind> children;
  std::optional<double> spacing;
  std::vector<double> gaps;
};

// Default spacing is 8 between two views and 0 beside a spacer, while an explicit value, zero
// included, applies to every gap. There is one gap fewer than there are children.
TEST(StackGaps, DefaultSpacingGivesWayToSpacers) {
  using enum StackChildKind;
  const GapsCase cases[] = {
      {"default between views", {view, view, view}, std::nullopt, {8, 8}},
      {"default next to a spacer", {view, spacer, view}, std::nullopt, {0, 0}},
      {"default between spacers", {spacer, spacer}, std::nullopt, {0}},
      {"explicit everywhere, spacers too", {view, spacer, view}, 3, {3, 3}},
      {"explicit zero", {view, view}, 0, {0}},
      {"one child", {view}, std::nullopt, {}},
      {"none", {}, 6, {}},
  };
  for (const GapsCase& c : cases) EXPECT_EQ(stackGaps(c.children, c.spacing), c.gaps) << c.name;
}

struct ShareCase {
  std::string name;
  double length;
  std::vector<Child> children;
  std::vector<double> gaps;
  std::vector<double> lengths;  // what each child takes, in child order
  std::vector<double> offers;   // what each was offered; empty: not checked
};

TEST(StackSharing, LeastFlexibleFirstEvenSharesSpacersLast) {
  // First case: the gaps take 8, leaving 92, and the spacer's minimum 8 is held back, so the fixed
  // children share 84. The first is offered 42 and takes 10, the second is offered 84 − 10 = 74
  // and takes 20, and the spacer is offered the 62 left. In the second case the fixed child is
  // offered 100 / 3 first, the child capped at 20 then 70 / 2 = 35, and the widest child last 50.
  const ShareCase cases[] = {
      {"fixed children take their length, the spacer the rest",
       100,
       {fixed(10), fixed(20), spacer(8)},
       {8, 0},
       {10, 20, 62},
       {42, 74, 62}},
      {"least flexible first, each offered an even share of what remains",
       100,
       {flexible(0, 100), fixed(30), flexible(0, 20)},
       {0, 0},
       {50, 30, 20},
       {50, 100.0 / 3, 35}},
      {"equally flexible children split evenly", 100, {flexible(0, kInf), flexible(0, kInf)}, {0}, {50, 50}, {}},
      {"a child that cannot shrink squeezes those after it", 50, {fixed(40), flexible(0, 100)}, {0}, {40, 10}, {}},
      {"past overflow the rest are offered nothing", 30, {flexible(0, 100), fixed(40)}, {0}, {0, 40}, {0, 15}},
      {"spacers share what is left evenly", 100, {spacer(8), fixed(20), spacer(0)}, {0, 0}, {40, 20, 40}, {}},
      {"a spacer keeps its minimum when nothing is left", 50, {fixed(60), spacer(8)}, {0}, {60, 8}, {}},
      {"a long title is cut and the spacer keeps its minimum",
       130,
       {fixed(13.8), flexible(10, 75), spacer(8), flexible(10, 36)},
       {8, 0, 0},
       {13.8, 64.2, 8, 36},
       {}},
      {"offered infinity, each takes its most", kInf, {flexible(0, 30), spacer(8)}, {8}, {30, kInf}, {}},
      {"gaps come off the top", 20, {flexible(0, 100), flexible(0, 100)}, {8}, {6, 6}, {}},
      {"equal children are offered the same share, what they leave goes past them",
       100,
       {lines(15, 3), lines(15, 3), lines(15, 3), lines(15, 3), spacer(0)},
       {0, 0, 0, 0},
       {15, 15, 15, 15, 40},
       {25, 25, 25, 25, 40}},
      {"equal children apart in the list are brought together by their flexibility",
       100,
       {lines(15, 3), fixed(0), lines(15, 3)},
       {0, 0},
       {45, 0, 45},
       {50, 100.0 / 3, 50}},
  };
  for (const ShareCase& c : cases) {
    const std::vector<StackChildKind> kinds = kindsOf(c.children);
    const std::vector<StackSlot> slots =
        shareStackLength(c.length, kinds, c.gaps, [&](std::size_t child, double offer) {
          const Child& one = c.children[child];
          // Whole steps are taken only of a finite offer; an infinite offer passes through and is
          // clamped to the most.
          const double taken = one.step > 0 && std::isfinite(offer) ? std::floor(offer / one.step) * one.step : offer;
          return std::clamp(taken, one.least, one.most);
        });
    // Asserted first so that the loop cannot read past the expected vectors.
    ASSERT_EQ(slots.size(), c.children.size()) << c.name;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      EXPECT_DOUBLE_EQ(slots[i].length, c.lengths[i]) << c.name << ", child " << i;
      if (!c.offers.empty()) {
        EXPECT_DOUBLE_EQ(slots[i].offer, c.offers[i]) << c.name << ", offer to child " << i;
      }
    }
  }
}

// A child asked with an infinite offer must not turn what remains into NaN for the others.
TEST(StackSharing, InfiniteLengthsStayInfinite) {
  const StackChildKind kinds[] = {StackChildKind::view, StackChildKind::view};
  const double noGaps[] = {0};
  // Both children take the infinite offer; subtracting the first infinity from the infinite total
  // would give NaN for the second.
  const auto slots = shareStackLength(kInf, kinds, noGaps, [](std::size_t, double offer) { return offer; });
  EXPECT_EQ(slots[0].length, kInf);
  EXPECT_EQ(slots[1].length, kInf);
}

}  // namespace
}  // namespace olvero
