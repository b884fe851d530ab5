/*
 * Walks a view tree depth first and gathers the key of each Text whose content holds a
 * LocalizedStringKey. It descends into stack children, ForEach elements and container backgrounds.
 */
#include "platform/views/LocalizedKeys.h"

#include "platform/views/Overloaded.h"

namespace olvero {
namespace {

void collect(const View& view, std::vector<LocalizedStringKey>& keys) {
  std::visit(Overloaded{
                 [&](const node::VStack& stack) {
                   for (const View& child : stack.children) collect(child, keys);
                 },
                 [&](const node::HStack& stack) {
                   for (const View& child : stack.children) collect(child, keys);
                 },
                 [&](const node::ForEach& forEach) {
                   for (const node::ForEach::Element& element : forEach.elements) {
                     for (const View& child : element.views) collect(child, keys);
                   }
                 },
                 [&](const node::Text& text) {
                   // Texts holding anything else are skipped; the key is copied along with its
                   // arguments.
                   if (const auto* key = std::get_if<LocalizedStringKey>(&text.content)) keys.push_back(*key);
                 },
                 [](const auto&) {},
             },
             view.node);
  // Modifiers are read after the node, so a container background's keys follow those of the view
  // it is behind.
  for (const Modifier& modifier : view.modifiers) {
    if (const auto* background = std::get_if<modifier::ContainerBackground>(&modifier)) {
      collect(*background->content, keys);
    }
  }
}

}  // namespace

std::vector<LocalizedStringKey> localizedKeys(const View& view) {
  std::vector<LocalizedStringKey> keys;
  collect(view, keys);
  return keys;
}

}  // namespace olvero
