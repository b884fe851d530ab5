#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/views/Alignment.h"
#include "platform/views/Color.h"
#include "platform/views/Gradient.h"
#include "platform/views/LocalizedStringKey.h"
#include "platform/views/UnitPoint.h"

namespace olvero {

struct View;

// The kinds of view a tree is made of, each with the arguments it was made with. Containers
// hold their children as values, so a tree copies and compares as one value. `name` is the
// kind's name as the view code spells it.
namespace node {

struct VStack {
  static constexpr std::string_view name = "VStack";
  HorizontalAlignment alignment = HorizontalAlignment::center;
  std::optional<double> spacing;  // absent: the framework's default spacing
  std::vector<View> children;
  bool operator==(const VStack&) const = default;
};

struct HStack {
  static constexpr std::string_view name = "HStack";
  VerticalAlignment alignment = VerticalAlignment::center;
  std::optional<double> spacing;  // absent: the framework's default spacing
  std::vector<View> children;
  bool operator==(const HStack&) const = default;
};

// The views made for each item of a list, item after item. An element may yield several views
// (a row and its divider); the enclosing stack lays out each of them as a child of its own
// (see `stackChildren`).
struct ForEach {
  struct Element {
    std::string id;  // the item's identity; the platform tells elements apart by it
    std::vector<View> views;
    bool operator==(const Element&) const = default;
  };

  static constexpr std::string_view name = "ForEach";
  std::vector<Element> elements;
  bool operator==(const ForEach&) const = default;
};

struct Text {
  static constexpr std::string_view name = "Text";
  // A text shown exactly as given (payload texts are never translated), or a key that is looked
  // up in the localization table when the text is shown.
  std::variant<std::string, LocalizedStringKey> content;
  bool operator==(const Text&) const = default;
};

// A symbol image of the platform, named by text ("bell.fill").
struct Image {
  static constexpr std::string_view name = "Image";
  std::string systemName;
  bool operator==(const Image&) const = default;
};

struct Spacer {
  static constexpr std::string_view name = "Spacer";
  std::optional<double> minLength;  // absent: the framework's default minimum length
  bool operator==(const Spacer&) const = default;
};

struct Divider {
  static constexpr std::string_view name = "Divider";
  bool operator==(const Divider&) const = default;
};

struct Circle {
  static constexpr std::string_view name = "Circle";
  olvero::Color fill;
  bool operator==(const Circle&) const = default;
};

struct LinearGradient {
  static constexpr std::string_view name = "LinearGradient";
  Gradient gradient;
  UnitPoint startPoint;
  UnitPoint endPoint;
  bool operator==(const LinearGradient&) const = default;
};

// A colour used as a view: it fills whatever space it is offered.
struct Color {
  static constexpr std::string_view name = "Color";
  olvero::Color color;
  bool operator==(const Color&) const = default;
};

}  // namespace node

using ViewNode = std::variant<node::VStack, node::HStack, node::ForEach, node::Text, node::Image, node::Spacer,
                              node::Divider, node::Circle, node::LinearGradient, node::Color>;

}  // namespace olvero
