/*
 * Renders a laid-out tree as text: toOutline starts a depth-first walk in append, which writes one
 * line per node, indented two spaces per level, from label's description of the item and length's
 * formatting of origin and size.
 */
#include "platform/layout/LayoutOutline.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/views/Overloaded.h"

namespace olvero {
namespace {

std::string length(double value) {
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Rounds to hundredths first, and maps a value that rounds to zero from below to plain 0.0 so
  // that -0.001 prints as 0, not -0.
  const double rounded = std::round(value * 100) / 100;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", rounded == 0 ? 0.0 : rounded);
  std::string result = text;
  while (result.back() == '0') result.pop_back();
  if (result.back() == '.') result.pop_back();
  return result;
}

std::string label(const LayoutItem& item) {
  return std::visit(
      Overloaded{
          [](const item::Stack& stack) { return std::string(stack.axis == Axis::vertical ? "VStack" : "HStack"); },
          [](const item::Text& text) {
            std::string line = "Text(\"" + text.text + "\")";
            // A line limit is printed only when set, including one cut short by the offered
            // height.
            if (text.lineLimit) line += " lines≤" + std::to_string(*text.lineLimit);
            return line;
          },
          [](const item::Symbol& symbol) { return "Image(\"" + symbol.systemName + "\")"; },
          [](const item::Spacer&) { return std::string("Spacer"); },
          [](const item::Divider&) { return std::string("Divider"); },
          [](const item::Circle&) { return std::string("Circle"); },
          [](const item::Fill&) { return std::string("Color"); },
          [](const item::LinearGradient&) { return std::string("LinearGradient"); },
          [](const item::Padding&) { return std::string("padding"); },
          [](const item::Frame&) { return std::string("frame"); },
          [](const item::Background&) { return std::string("background"); },
          [](const item::Clip&) { return std::string("clipShape"); },
          [](const item::Opacity& opacity) { return "opacity(" + length(opacity.opacity) + ")"; },
      },
      item);
}

void append(const LayoutNode& node, std::size_t depth, std::string& out) {
  out.append(depth * 2, ' ');
  out += label(node.item) + " (" + length(node.frame.minX()) + ", " + length(node.frame.minY()) + ") " +
         length(node.frame.size.width) + "×" + length(node.frame.size.height) + "\n";
  for (const LayoutNode& child : node.children) append(child, depth + 1, out);
}

}  // namespace

std::string toOutline(const LayoutNode& node) {
  std::string out;
  append(node, 0, out);
  return out;
}

}  // namespace olvero
