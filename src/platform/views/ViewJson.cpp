/*
 * Serializes a view tree to ordered JSON. `toJson` visits the node variant to write the kind's
 * name and arguments, recurses into children, and then adds one single-key object per modifier.
 * Every number passes through `number`, so whole values print as integers and infinities as text.
 * Colours share `addColorFields` between standalone colour objects and Color nodes, which merge
 * the fields into the node's own object. Localized texts are looked up in the caller's table
 * during the walk, so one tree yields different JSON for different tables.
 */
#include "platform/views/ViewJson.h"

#include <cmath>
#include <cstdint>

#include "platform/views/NumberText.h"
#include "platform/views/Overloaded.h"

namespace olvero {

namespace {

using Json = nlohmann::ordered_json;

// JSON has no infinite number, so infinity becomes the text `numberText` gives. A whole value such
// as 12.0 is written as the integer 12, while 2.5 stays a double.
Json number(double value) {
  if (std::isinf(value)) return numberText(value);
  if (isWholeNumber(value)) return static_cast<std::int64_t>(value);
  return value;
}

// An absent value becomes JSON null, so the key is still written: a stack without spacing shows
// "spacing": null.
Json optionalNumber(const std::optional<double>& value) { return value ? number(*value) : Json(nullptr); }

void addColorFields(Json& json, const Color& color) {
  std::visit(Overloaded{[&](NamedColor named) { json["name"] = toString(named); },
                        [&](const SRGBColor& srgb) { json["srgb"] = hexText(srgb); }},
             color.value);
  // Opacity is written only when it differs from 1, so an unscaled colour has a single field.
  if (color.opacityFactor != 1) json["opacity"] = number(color.opacityFactor);
}

Json children(const std::vector<View>& views, const LocalizationTable& table) {
  Json list = Json::array();
  // Every child is serialized with the same table, so localized texts at any depth resolve against
  // it.
  for (const View& view : views) list.push_back(toJson(view, table));
  return list;
}

Json modifierJson(const Modifier& modifier, const LocalizationTable& table) {
  // Each alternative returns only the modifier's value; the name is wrapped around it afterwards,
  // so every modifier ends up as {name: value}.
  Json value =
      std::visit(Overloaded{
                     [](const modifier::Padding& padding) {
                       return Json{{"edges", toString(padding.edges)}, {"length", number(padding.length)}};
                     },
                     [](const modifier::Frame& frame) {
                       Json json = Json::object();
                       // Width and height appear only when set, while alignment is always written.
                       if (frame.width) json["width"] = number(*frame.width);
                       if (frame.height) json["height"] = number(*frame.height);
                       json["alignment"] = toString(frame.alignment);
                       return json;
                     },
                     [](const modifier::FlexibleFrame& frame) {
                       Json json = Json::object();
                       if (frame.maxWidth) json["maxWidth"] = number(*frame.maxWidth);
                       if (frame.maxHeight) json["maxHeight"] = number(*frame.maxHeight);
                       json["alignment"] = toString(frame.alignment);
                       return json;
                     },
                     [](const modifier::Background& background) { return toJson(background.color); },
                     [](const modifier::ClipShape& clip) {
                       return Json{{"type", "RoundedRectangle"},
                                   {"cornerRadius", number(clip.shape.cornerRadius)},
                                   {"style", toString(clip.shape.style)}};
                     },
                     [](const modifier::Opacity& opacity) { return number(opacity.opacity); },
                     [](const modifier::LineLimit& limit) { return limit.lines ? Json(*limit.lines) : Json(nullptr); },
                     [](const modifier::Font& font) {
                       Json json{{"size", number(font.font.size)}};
                       if (font.font.weight) json["weight"] = toString(*font.font.weight);
                       return json;
                     },
                     [](const modifier::ForegroundColor& color) { return toJson(color.color); },
                     [](const modifier::WidgetURL& url) { return Json(url.url.absoluteString()); },
                     [&](const modifier::ContainerBackground& background) {
                       // The background's content is a whole view, serialized recursively with the
                       // same table, modifiers included.
                       return Json{{"placement", toString(background.placement)},
                                   {"alignment", toString(background.alignment)},
                                   {"content", toJson(*background.content, table)}};
                     },
                 },
                 modifier);
  // Frame and FlexibleFrame share the name "frame", so both print under the same key and differ
  // only in their fields (width/height versus maxWidth/maxHeight).
  const std::string_view name = std::visit([](const auto& m) { return m.name; }, modifier);
  // An ordered_json object keeps insertion order, so the single key is the modifier's name.
  return Json{{name, std::move(value)}};
}

}  // namespace

Json toJson(const Color& color) {
  Json json = Json::object();
  addColorFields(json, color);
  return json;
}

Json toJson(const View& view, const LocalizationTable& table) {
  // "type" is inserted first, and ordered_json keeps that order, so every node object starts with
  // its kind.
  Json json{{"type", std::visit([](const auto& node) { return node.name; }, view.node)}};
  std::visit(Overloaded{
                 [&](const node::VStack& stack) {
                   json["alignment"] = toString(stack.alignment);
                   json["spacing"] = optionalNumber(stack.spacing);
                   json["children"] = children(stack.children, table);
                 },
                 [&](const node::HStack& stack) {
                   json["alignment"] = toString(stack.alignment);
                   json["spacing"] = optionalNumber(stack.spacing);
                   json["children"] = children(stack.children, table);
                 },
                 [&](const node::ForEach& forEach) {
                   Json list = Json::array();
                   // Element ids are dropped and all elements' views go into one flat children
                   // list, element after element: two elements with two views each give four
                   // children.
                   for (const node::ForEach::Element& element : forEach.elements) {
                     for (const View& child : element.views) list.push_back(toJson(child, table));
                   }
                   json["children"] = std::move(list);
                 },
                 [&](const node::Text& text) {
                   std::visit(Overloaded{[&](const std::string& verbatim) { json["text"] = verbatim; },
                                         [&](const LocalizedStringKey& key) {
                                           // The looked-up string goes under "text", and the key
                                           // is kept beside it, so a test can check which key was
                                           // used whatever the table holds.
                                           json["text"] = localizedString(key, table);
                                           json["key"] = key.key();
                                         }},
                              text.content);
                 },
                 [&](const node::Image& image) { json["systemName"] = image.systemName; },
                 [&](const node::Spacer& spacer) { json["minLength"] = optionalNumber(spacer.minLength); },
                 [](const node::Divider&) {},
                 [&](const node::Circle& circle) { json["fill"] = toJson(circle.fill); },
                 [&](const node::LinearGradient& gradient) {
                   Json colors = Json::array();
                   // Each gradient stop is a standalone colour object, in gradient order.
                   for (const Color& color : gradient.gradient.colors) colors.push_back(toJson(color));
                   json["colors"] = std::move(colors);
                   json["startPoint"] = toString(gradient.startPoint);
                   json["endPoint"] = toString(gradient.endPoint);
                 },
                 [&](const node::Color& color) { addColorFields(json, color.color); },
             },
             view.node);
  // "modifiers" is always written, as an empty array when there are none, and comes after the
  // node's own fields.
  Json modifiers = Json::array();
  for (const Modifier& modifier : view.modifiers) modifiers.push_back(modifierJson(modifier, table));
  json["modifiers"] = std::move(modifiers);
  return json;
}

}  // namespace olvero
