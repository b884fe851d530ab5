/*
 * Renders a view tree as indented text that reads like the view code. `appendView` writes the
 * node's line from `nodeLine`, then its children one level deeper, then its modifiers at that same
 * deeper level. It recurses through stacks, ForEach elements and container-background content, and
 * every line goes into one string passed down by reference. Helpers turn numbers, strings,
 * colours, fonts and localized keys into code-like literals: `quoted` escapes text, `keyLiteral`
 * rebuilds interpolations, and `colorCode` picks the leading-dot or `Color.` form.
 */
#include "platform/views/ViewOutline.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/views/NumberText.h"
#include "platform/views/Overloaded.h"
#include "platform/views/StringFormat.h"

namespace olvero {

namespace {

// Spaces per depth level: a line at depth 3 starts after 6 spaces.
constexpr std::size_t kIndent = 2;

std::string number(double value) {
  // Infinities print as `.infinity` or `-.infinity`, as a frame maximum reads in view code; finite
  // values go through `numberText`.
  return std::isinf(value) ? (value > 0 ? ".infinity" : "-.infinity") : numberText(value);
}

// `text` as a quoted literal of the view code.
std::string quoted(std::string_view text) {
  std::string result = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': result += "\\\""; break;
      case '\\': result += "\\\\"; break;
      case '\n': result += "\\n"; break;
      case '\t': result += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          char escape[12];
          std::snprintf(escape, sizeof escape, "\\u{%X}", static_cast<unsigned>(c));
          result += escape;
        } else {
          result += c;
        }
    }
  }
  return result + "\"";
}

// The key as the literal it was interpolated from: "+%lld more" with 4 is "+\(4) more", "Add
// %@" with "Notes" is "Add \("Notes")". The quoting leaves the directives alone, so formatting
// the quoted key puts the values in place.
std::string keyLiteral(const LocalizedStringKey& key) {
  std::vector<std::string> arguments;
  for (const LocalizedStringKey::Argument& argument : key.arguments()) {
    // Each argument becomes an interpolation: integers as digits, strings quoted, so 4 gives
    // `\(4)` and "Notes" gives `\("Notes")`.
    arguments.push_back("\\(" +
                        std::visit(Overloaded{[](std::int64_t integer) { return std::to_string(integer); },
                                              [](const std::string& text) { return quoted(text); }},
                                   argument) +
                        ")");
  }
  // The key is quoted before formatting, so escaping touches only the key's own text and the
  // interpolations are inserted unescaped.
  return formatString(quoted(key.key()), arguments);
}

// `.secondary`, `.white.opacity(0.1)`, `Color(srgb: "#4A90D9FF")`; `Color.secondary` where
// the colour stands alone as a view.
std::string colorCode(const Color& color, bool asView = false) {
  // `asView` chooses the `Color.` prefix for a colour standing alone as a view; as an argument the
  // leading dot is enough.
  std::string code =
      std::visit(Overloaded{[&](NamedColor named) { return (asView ? "Color." : ".") + std::string(toString(named)); },
                            [](const SRGBColor& srgb) { return "Color(srgb: \"" + hexText(srgb) + "\")"; }},
                 color.value);
  // Opacity is appended only when scaled: white at 0.1 gives `.white.opacity(0.1)`.
  if (color.opacityFactor != 1) code += ".opacity(" + number(color.opacityFactor) + ")";
  return code;
}

std::string spacingArgument(const std::optional<double>& spacing) {
  // Absent spacing leaves the argument out entirely, so the line reads like a call that relies on
  // the default.
  return spacing ? ", spacing: " + number(*spacing) : "";
}

std::string nodeLine(const ViewNode& node) {
  return std::visit(
      Overloaded{
          [](const node::VStack& stack) {
            return "VStack(alignment: ." + std::string(toString(stack.alignment)) + spacingArgument(stack.spacing) +
                   ")";
          },
          [](const node::HStack& stack) {
            return "HStack(alignment: ." + std::string(toString(stack.alignment)) + spacingArgument(stack.spacing) +
                   ")";
          },
          [](const node::ForEach& forEach) {
            std::string ids;
            for (const node::ForEach::Element& element : forEach.elements) {
              // Only ids go on the ForEach line, comma-separated, e.g. `ForEach(ids: ["a", "b"])`;
              // the elements' views follow beneath it.
              ids += (ids.empty() ? "" : ", ") + quoted(element.id);
            }
            return "ForEach(ids: [" + ids + "])";
          },
          [](const node::Text& text) {
            return std::visit(
                Overloaded{[](const std::string& verbatim) { return "Text(verbatim: " + quoted(verbatim) + ")"; },
                           [](const LocalizedStringKey& key) { return "Text(" + keyLiteral(key) + ")"; }},
                text.content);
          },
          [](const node::Image& image) { return "Image(systemName: " + quoted(image.systemName) + ")"; },
          [](const node::Spacer& spacer) {
            // Absent minimum length prints the bare `Spacer()`, while `Spacer(0)` keeps its
            // argument.
            return spacer.minLength ? "Spacer(minLength: " + number(*spacer.minLength) + ")" : std::string("Spacer()");
          },
          [](const node::Divider&) { return std::string("Divider()"); },
          [](const node::Circle& circle) { return "Circle().fill(" + colorCode(circle.fill) + ")"; },
          [](const node::LinearGradient& gradient) {
            std::string colors;
            for (const Color& color : gradient.gradient.colors)
              colors += (colors.empty() ? "" : ", ") + colorCode(color);
            return "LinearGradient(gradient: Gradient(colors: [" + colors + "]), startPoint: ." +
                   toString(gradient.startPoint) + ", endPoint: ." + toString(gradient.endPoint) + ")";
          },
          [](const node::Color& color) { return colorCode(color.color, true); },
      },
      node);
}

std::string fontCode(const Font& font) {
  std::string code = ".system(size: " + number(font.size);
  // Weight is added only when set: size 14 alone gives `.system(size: 14)`.
  if (font.weight) code += ", weight: ." + std::string(toString(*font.weight));
  return code + ")";
}

// Declared ahead because `appendModifier` must recurse into a container background's content view.
void appendView(const View& view, std::size_t depth, std::string& out);

void appendLine(std::string_view line, std::size_t depth, std::string& out) {
  // Indentation is depth times `kIndent` spaces, and each line ends with a newline.
  out.append(depth * kIndent, ' ');
  out += line;
  out += '\n';
}

void appendModifier(const Modifier& modifier, std::size_t depth, std::string& out) {
  std::visit(Overloaded{
                 [&](const modifier::Padding& padding) {
                   appendLine(".padding(." + std::string(toString(padding.edges)) + ", " + number(padding.length) + ")",
                              depth, out);
                 },
                 [&](const modifier::Frame& frame) {
                   std::string arguments;
                   // Each present size ends with ", " so that the always-written alignment closes
                   // the list: width 40 alone gives `.frame(width: 40, alignment: .center)`.
                   if (frame.width) arguments += "width: " + number(*frame.width) + ", ";
                   if (frame.height) arguments += "height: " + number(*frame.height) + ", ";
                   appendLine(".frame(" + arguments + "alignment: ." + std::string(toString(frame.alignment)) + ")",
                              depth, out);
                 },
                 [&](const modifier::FlexibleFrame& frame) {
                   std::string arguments;
                   if (frame.maxWidth) arguments += "maxWidth: " + number(*frame.maxWidth) + ", ";
                   if (frame.maxHeight) arguments += "maxHeight: " + number(*frame.maxHeight) + ", ";
                   appendLine(".frame(" + arguments + "alignment: ." + std::string(toString(frame.alignment)) + ")",
                              depth, out);
                 },
                 [&](const modifier::Background& background) {
                   appendLine(".background(" + colorCode(background.color) + ")", depth, out);
                 },
                 [&](const modifier::ClipShape& clip) {
                   appendLine(".clipShape(RoundedRectangle(cornerRadius: " + number(clip.shape.cornerRadius) +
                                  ", style: ." + std::string(toString(clip.shape.style)) + "))",
                              depth, out);
                 },
                 [&](const modifier::Opacity& opacity) {
                   appendLine(".opacity(" + number(opacity.opacity) + ")", depth, out);
                 },
                 [&](const modifier::LineLimit& limit) {
                   // An absent limit prints as `nil`, as view code writes a lifted limit.
                   appendLine(".lineLimit(" + (limit.lines ? std::to_string(*limit.lines) : "nil") + ")", depth, out);
                 },
                 [&](const modifier::Font& font) { appendLine(".font(" + fontCode(font.font) + ")", depth, out); },
                 [&](const modifier::ForegroundColor& color) {
                   appendLine(".foregroundColor(" + colorCode(color.color) + ")", depth, out);
                 },
                 [&](const modifier::WidgetURL& url) {
                   appendLine(".widgetURL(" + quoted(url.url.absoluteString()) + ")", depth, out);
                 },
                 [&](const modifier::ContainerBackground& background) {
                   appendLine(".containerBackground(for: ." + std::string(toString(background.placement)) +
                                  ", alignment: ." + std::string(toString(background.alignment)) + ")",
                              depth, out);
                   // The background's content goes one level under the modifier's line, so its own
                   // children and modifiers nest beneath it.
                   appendView(*background.content, depth + 1, out);
                 },
             },
             modifier);
}

void appendChildren(const std::vector<View>& children, std::size_t depth, std::string& out) {
  for (const View& child : children) appendView(child, depth, out);
}

void appendView(const View& view, std::size_t depth, std::string& out) {
  appendLine(nodeLine(view.node), depth, out);
  std::visit(Overloaded{[&](const node::VStack& stack) { appendChildren(stack.children, depth + 1, out); },
                        [&](const node::HStack& stack) { appendChildren(stack.children, depth + 1, out); },
                        [&](const node::ForEach& forEach) {
                          for (const node::ForEach::Element& element : forEach.elements) {
                            // All elements' views are listed at the same depth, element after
                            // element, with no marker between elements.
                            appendChildren(element.views, depth + 1, out);
                          }
                        },
                        [](const auto&) {}},
             view.node);
  // Modifiers come after all children, at the children's depth, in the order they were applied.
  for (const Modifier& modifier : view.modifiers) appendModifier(modifier, depth + 1, out);
}

}  // namespace

std::string toOutline(const View& view) {
  std::string out;
  // The root starts at depth 0, so it is not indented.
  appendView(view, 0, out);
  return out;
}

}  // namespace olvero
