#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace olvero {

// How a stack shares its length along its axis among its children: pure arithmetic, with each
// child reduced to how long it is for a given offer.

enum class StackChildKind { view, spacer };

// The framework's spacing between two neighbours when a stack gives none.
inline constexpr double kDefaultStackSpacing = 8;
// The framework's minimum length of `Spacer()`; `Spacer(minLength: 0)` may vanish.
inline constexpr double kDefaultSpacerMinLength = 8;

// The gaps between neighbouring children, one fewer than the children. An explicit spacing
// separates every pair. With the default spacing, the gap next to a spacer is zero: the
// spacer's own minimum length is the whole gap, so `Text, Spacer(), Text` keeps its texts
// 8 points apart, not 24.
std::vector<double> stackGaps(std::span<const StackChildKind> children, std::optional<double> spacing);

// A child's length along the stack's axis when it is offered `offer` along it (the offer
// across the axis is the same throughout one sharing). `offer` may be infinite.
using StackLengthFunction = std::function<double(std::size_t child, double offer)>;

struct StackSlot {
  double offer = 0;   // what the child was offered along the axis
  double length = 0;  // what it took
  bool operator==(const StackSlot&) const = default;
};

// Shares `length` (which may be infinite) among `children`, after `gaps` between them:
//   1. each spacer's minimum length (its length when offered zero) is set aside;
//   2. the other children, least flexible first (flexibility: the length taken when offered
//      infinity minus the length taken when offered zero; ties keep their order), are each
//      offered an even share of what remains among the children still to go, and take what
//      they take; equal children next to each other in that order (the same length offered
//      zero, the same flexibility) are all offered the share of the first, so that equal
//      children come out equal;
//   3. the spacers, in order, share what is left together with the minimums set aside.
// A child may take more than it is offered; the shares of those after it then shrink, down to
// nothing. Returns one slot per child, in child order.
std::vector<StackSlot> shareStackLength(double length, std::span<const StackChildKind> children,
                                        std::span<const double> gaps, const StackLengthFunction& lengthFor);

}  // namespace olvero
