/*
 * Appends modifiers to views and flattens ForEach nodes among stack children, carrying each
 * ForEach's modifiers onto the views it stands for.
 */
#include "platform/views/View.h"

namespace olvero {

// Copies the view, then appends to the copy through the rvalue overload, leaving this view
// unchanged.
View View::modified(Modifier modifier) const& { return View(*this).modified(std::move(modifier)); }

View View::modified(Modifier modifier) && {
  modifiers.push_back(std::move(modifier));
  return std::move(*this);
}

namespace {

void appendStackChildren(const std::vector<View>& children, const std::vector<Modifier>& outerModifiers,
                         std::vector<View>& result) {
  for (const View& child : children) {
    if (const auto* forEach = std::get_if<node::ForEach>(&child.node)) {
      // The inner ForEach's modifiers come before those of enclosing ForEach, so a view inside two
      // ends with its own modifiers, then the inner's, then the outer's.
      std::vector<Modifier> modifiers = child.modifiers;
      modifiers.insert(modifiers.end(), outerModifiers.begin(), outerModifiers.end());
      for (const node::ForEach::Element& element : forEach->elements) {
        appendStackChildren(element.views, modifiers, result);
      }
      continue;
    }
    View view = child;
    view.modifiers.insert(view.modifiers.end(), outerModifiers.begin(), outerModifiers.end());
    result.push_back(std::move(view));
  }
}

}  // namespace

std::vector<View> stackChildren(const std::vector<View>& children) {
  std::vector<View> result;
  result.reserve(children.size());
  appendStackChildren(children, {}, result);
  return result;
}

}  // namespace olvero
