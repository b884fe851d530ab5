/*
 * Lays a widget out on its host canvas. It finds the first container background in the tree by
 * searching depth-first, lays that background over the whole canvas, and lays the view inside the
 * content margins. Canvas sizes come from the family, and the content rectangle is inset from the
 * canvas on every side.
 */
#include "platform/layout/WidgetCanvas.h"

#include <variant>

namespace olvero {
namespace {

// Declared before its definition because it and `findInChildren` call each other.
const modifier::ContainerBackground* findContainerBackground(const View& view);

// Children are searched in order and the first one found wins.
const modifier::ContainerBackground* findInChildren(const std::vector<View>& children) {
  for (const View& child : children) {
    if (const auto* found = findContainerBackground(child)) return found;
  }
  return nullptr;
}

const modifier::ContainerBackground* findContainerBackground(const View& view) {
  // Walks the modifiers from the back, so a view's last modifier in the list is found before its
  // earlier ones and before anything in its children.
  for (auto modifier = view.modifiers.rbegin(); modifier != view.modifiers.rend(); ++modifier) {
    if (const auto* background = std::get_if<modifier::ContainerBackground>(&*modifier)) return background;
  }
  // Only stacks and the elements of a `ForEach` are searched below a view; any other node ends the
  // search with none.
  if (const auto* stack = std::get_if<node::VStack>(&view.node)) return findInChildren(stack->children);
  if (const auto* stack = std::get_if<node::HStack>(&view.node)) return findInChildren(stack->children);
  if (const auto* forEach = std::get_if<node::ForEach>(&view.node)) {
    for (const node::ForEach::Element& element : forEach->elements) {
      if (const auto* found = findInChildren(element.views)) return found;
    }
  }
  return nullptr;
}

}  // namespace

Size widgetSize(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::systemSmall: return {170, 170};
    case WidgetFamily::systemMedium: return {364, 170};
    case WidgetFamily::systemLarge: return {364, 382};
  }
  // Reached only for a value outside the enumeration, which falls back to the small canvas.
  return {170, 170};
}

Rect widgetContentRect(WidgetFamily family) {
  const Size size = widgetSize(family);
  // For the small family this gives the origin (12, 12) and a size of 146 × 146.
  return {{kWidgetContentMargin, kWidgetContentMargin},
          {size.width - 2 * kWidgetContentMargin, size.height - 2 * kWidgetContentMargin}};
}

WidgetLayout layoutWidget(const View& view, const LayoutEnvironment& environment, TextMeasurer& measurer) {
  const WidgetFamily family = environment.values.widgetFamily;
  const Rect canvas{{0, 0}, widgetSize(family)};
  std::optional<LayoutNode> background;
  if (const modifier::ContainerBackground* container = findContainerBackground(view)) {
    // Laid out from the canvas origin at its full size, not within the margins.
    background = layout(*container->content, canvas, environment, measurer);
  }
  return {canvas.size, std::move(background), layout(view, widgetContentRect(family), environment, measurer)};
}

}  // namespace olvero
