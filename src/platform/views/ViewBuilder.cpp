/*
 * Turns builder calls into View values: each function wraps its arguments in the matching node
 * kind. Stacks take a ViewList whose views are moved out into the node's children.
 */
#include "platform/views/ViewBuilder.h"

namespace olvero {

ViewList::ViewList(std::initializer_list<std::optional<View>> views) {
  views_.reserve(views.size());
  for (const std::optional<View>& view : views) {
    // An absent optional, from a `when` whose condition failed, is skipped here, so the stack gets
    // no gap for it.
    if (view) views_.push_back(*view);
  }
}

std::optional<View> when(bool condition, View view) {
  if (!condition) return std::nullopt;
  return view;
}

View VStack(VStackArguments arguments, ViewList children) {
  // Calling `views()` on `std::move(children)` picks the rvalue overload, which moves the vector
  // out instead of copying it.
  return node::VStack{arguments.alignment, arguments.spacing, std::move(children).views()};
}

View HStack(HStackArguments arguments, ViewList children) {
  return node::HStack{arguments.alignment, arguments.spacing, std::move(children).views()};
}

View Text(std::string verbatim) { return node::Text{std::move(verbatim)}; }

View Text(LocalizedStringKey key) { return node::Text{std::move(key)}; }

View Image(std::string systemName) { return node::Image{std::move(systemName)}; }

View Spacer(std::optional<double> minLength) { return node::Spacer{minLength}; }

View Divider() { return node::Divider{}; }

View LinearGradient(Gradient gradient, UnitPoint startPoint, UnitPoint endPoint) {
  return node::LinearGradient{std::move(gradient), startPoint, endPoint};
}

}  // namespace olvero
