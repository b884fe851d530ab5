#pragma once

namespace olvero {

// One visitor made of several lambdas, one per alternative of a variant.
template <class... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
// Deduction for an aggregate is C++20, which clang before 17 does not do by itself.
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

}  // namespace olvero
