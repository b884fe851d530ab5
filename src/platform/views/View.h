#pragma once

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/views/ViewModifier.h"
#include "platform/views/ViewNode.h"

namespace olvero {

namespace detail {
template <class T, class Variant>
struct IsAlternative;
template <class T, class... Alternatives>
struct IsAlternative<T, std::variant<Alternatives...>> : std::bool_constant<(std::same_as<T, Alternatives> || ...)> {};
}  // namespace detail

template <class T>
concept ViewNodeKind = detail::IsAlternative<std::remove_cvref_t<T>, ViewNode>::value;

// A view as the view code describes it: what it is and how it is modified, nothing about where
// it ends up. A tree is an immutable value: layout reads it and returns its frames separately,
// so one tree can be laid out at two sizes, compared, printed and dumped.
//
// A pass over a tree visits `node` (std::visit over the node kinds) and reads `modifiers` in
// order. The fluent methods read like the view code, `Text(title).font(...).lineLimit(1)`:
// each returns this view with one more modifier.
struct View {
  ViewNode node;
  std::vector<Modifier> modifiers;  // in the order applied, innermost first

  template <ViewNodeKind Node>
  View(Node kind) : node(std::move(kind)) {}
  // A colour used as a view fills the space it is offered.
  View(olvero::Color color) : node(node::Color{color}) {}

  View modified(Modifier modifier) const&;
  View modified(Modifier modifier) &&;

  View padding(EdgeSet edges, double length) const& { return View(*this).padding(edges, length); }
  View padding(EdgeSet edges, double length) && { return std::move(*this).modified(modifier::Padding{edges, length}); }

  // `frame({.width = 6, .height = 6, .alignment = Alignment::center})`
  View frame(modifier::Frame frame) const& { return View(*this).frame(frame); }
  View frame(modifier::Frame frame) && { return std::move(*this).modified(frame); }
  // `frame({.maxWidth = kInfinity, .maxHeight = kInfinity, .alignment = Alignment::center})`
  View frame(modifier::FlexibleFrame frame) const& { return View(*this).frame(frame); }
  View frame(modifier::FlexibleFrame frame) && { return std::move(*this).modified(frame); }

  View background(olvero::Color color) const& { return View(*this).background(color); }
  View background(olvero::Color color) && { return std::move(*this).modified(modifier::Background{color}); }

  View clipShape(RoundedRectangle shape) const& { return View(*this).clipShape(shape); }
  View clipShape(RoundedRectangle shape) && { return std::move(*this).modified(modifier::ClipShape{shape}); }

  View opacity(double opacity) const& { return View(*this).opacity(opacity); }
  View opacity(double opacity) && { return std::move(*this).modified(modifier::Opacity{opacity}); }

  View lineLimit(std::optional<int> lines) const& { return View(*this).lineLimit(lines); }
  View lineLimit(std::optional<int> lines) && { return std::move(*this).modified(modifier::LineLimit{lines}); }

  // On a text these set its own font and colour; on an image or a stack, those of everything
  // inside it.
  View font(olvero::Font font) const& { return View(*this).font(font); }
  View font(olvero::Font font) && { return std::move(*this).modified(modifier::Font{font}); }
  View foregroundColor(olvero::Color color) const& { return View(*this).foregroundColor(color); }
  View foregroundColor(olvero::Color color) && { return std::move(*this).modified(modifier::ForegroundColor{color}); }

  View widgetURL(URL url) const& { return View(*this).widgetURL(std::move(url)); }
  View widgetURL(URL url) && { return std::move(*this).modified(modifier::WidgetURL{std::move(url)}); }

  View containerBackground(ContainerBackgroundPlacement placement, Alignment alignment, View content) const& {
    return View(*this).containerBackground(placement, alignment, std::move(content));
  }
  View containerBackground(ContainerBackgroundPlacement placement, Alignment alignment, View content) && {
    return std::move(*this).modified(modifier::ContainerBackground{placement, alignment, std::move(content)});
  }

  bool operator==(const View&) const = default;
};

// The views a stack lays out, in order. Each ForEach among `children` stands for the views of
// its elements, element after element, and those become children of the stack in their own
// right: the stack's spacing separates a row from its divider as it separates two rows, and a
// spacer inside an element shares the stack's space like any other. A modifier on the ForEach
// applies to each of its views, after their own. Nested ForEach flatten the same way.
std::vector<View> stackChildren(const std::vector<View>& children);

}  // namespace olvero
