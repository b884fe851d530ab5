/*
 * Works out how a stack spaces its children and shares its length among them along its axis.
 * `stackGaps` gives the gap between each pair of neighbours, and `shareStackLength` takes those
 * gaps off the length and hands out the rest. Each child is seen only through `lengthFor`, which
 * reports the length it takes for a given offer. Spacers are measured first and their minimums
 * held back; the views are then served least flexible first; the spacers come last and share what
 * is left.
 */
#include "platform/layout/StackLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace olvero {
namespace {

// Offered to a view alongside zero, so that the difference between the two lengths it takes is its
// flexibility.
constexpr double kUnlimited = std::numeric_limits<double>::infinity();

// What is left after taking `taken`; an unlimited length stays unlimited.
double takeFrom(double remaining, double taken) { return std::isinf(remaining) ? remaining : remaining - taken; }

}  // namespace

// Yields no gaps for zero or one child. With the default spacing, `view, spacer, view` gives [0,
// 0] and `view, view` gives [8]. With spacing 4, both give a gap of 4 between every pair.
std::vector<double> stackGaps(std::span<const StackChildKind> children, std::optional<double> spacing) {
  std::vector<double> gaps;
  for (std::size_t i = 1; i < children.size(); ++i) {
    const bool nextToSpacer = children[i - 1] == StackChildKind::spacer || children[i] == StackChildKind::spacer;
    gaps.push_back(spacing ? *spacing : nextToSpacer ? 0 : kDefaultStackSpacing);
  }
  return gaps;
}

std::vector<StackSlot> shareStackLength(double length, std::span<const StackChildKind> children,
                                        std::span<const double> gaps, const StackLengthFunction& lengthFor) {
  std::vector<StackSlot> slots(children.size());
  // Can go negative when the gaps alone exceed `length`; every offer below clamps it at zero.
  double remaining = length - std::accumulate(gaps.begin(), gaps.end(), 0.0);

  struct Flexible {
    std::size_t child;
    double least;
    double flexibility;
    bool equals(const Flexible& other) const { return least == other.least && flexibility == other.flexibility; }
  };
  std::vector<Flexible> views;
  std::vector<std::size_t> spacers;
  double setAside = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const double least = lengthFor(i, 0);
    if (children[i] == StackChildKind::spacer) {
      spacers.push_back(i);
      setAside += least;
    } else {
      views.push_back({i, least, lengthFor(i, kUnlimited) - least});
    }
  }
  // For example, length 200 with one gap of 8 and one spacer of minimum 8 leaves 184 for the
  // views.
  remaining = takeFrom(remaining, setAside);

  // A stable sort, so views of equal flexibility stay in child order, which the grouping of equal
  // neighbours below depends on.
  std::stable_sort(views.begin(), views.end(),
                   [](const Flexible& a, const Flexible& b) { return a.flexibility < b.flexibility; });
  for (std::size_t k = 0; k < views.size();) {
    // Equal neighbours in this order are offered the same share, so that what one leaves over
    // (a text takes whole lines) does not go to the next and make it larger than its twin.
    std::size_t end = k + 1;
    while (end < views.size() && views[end].equals(views[k])) ++end;
    // Divides by every view still to go, not only the group. With 184 left and two views, the
    // first is offered 92; if it takes 60, the second is offered the remaining 124.
    const double offer = std::max(0.0, remaining) / static_cast<double>(views.size() - k);
    double taken = 0;
    for (; k < end; ++k) {
      const std::size_t child = views[k].child;
      slots[child] = {offer, lengthFor(child, offer)};
      taken += slots[child].length;
    }
    remaining = takeFrom(remaining, taken);
  }

  // Adds the spacers' minimums back, so the spacers share those minimums together with whatever
  // the views left over.
  double left = remaining + setAside;
  for (std::size_t k = 0; k < spacers.size(); ++k) {
    const std::size_t child = spacers[k];
    const double offer = std::max(0.0, left) / static_cast<double>(spacers.size() - k);
    slots[child] = {offer, lengthFor(child, offer)};
    left = takeFrom(left, slots[child].length);
  }
  return slots;
}

}  // namespace olvero
