#pragma once

namespace olvero {

// One visitor made of several lambdas, one per alternative of a variant.
template <class... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};

}  // namespace olvero
