/*
 * Finds the link by a depth-first search. A view's own WidgetURL modifiers win over anything
 * beneath it. ForEach elements and other child-holding nodes are then searched in order, and the
 * search stops at the first link.
 */
#include "desktop/WidgetLink.h"

#include <type_traits>
#include <variant>
#include <vector>

namespace olvero {

std::optional<std::string> widgetLink(const View& view) {
  for (const Modifier& modifier : view.modifiers) {
    if (const auto* link = std::get_if<modifier::WidgetURL>(&modifier)) return link->url.absoluteString();
  }
  return std::visit(
      [](const auto& node) -> std::optional<std::string> {
        using Node = std::decay_t<decltype(node)>;
        if constexpr (std::is_same_v<Node, node::ForEach>) {
          for (const auto& element : node.elements) {
            for (const View& child : element.views) {
              if (auto link = widgetLink(child)) return link;
            }
          }
        } else if constexpr (requires { node.children; }) {
          for (const View& child : node.children) {
            if (auto link = widgetLink(child)) return link;
          }
        }
        return std::nullopt;
      },
      view.node);
}

}  // namespace olvero
