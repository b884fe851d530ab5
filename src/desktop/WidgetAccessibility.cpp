/*
 * Builds a widget's accessible name, action and description from its view tree and timeline entry.
 * The last path component of the view's deep link picks a purpose from a fixed table, which gives
 * the action key and a count format. The count is added only for a non-placeholder entry with a
 * positive integer total. The description joins with commas the nonempty texts of every view not
 * hidden by zero opacity, container backgrounds included, in tree order. widgetAccessibilityKeys
 * yields untranslated keys, and widgetAccessibility resolves them through the localization table.
 */
#include "desktop/WidgetAccessibility.h"

#include <array>
#include <cstdint>
#include <optional>

#include "desktop/WidgetLink.h"
#include "platform/views/Overloaded.h"

namespace olvero {
namespace {

// What a deep link is for, by its last path component ("olvero://widget/reminders"), and the
// words for it: the count of what shows, and the click's action.
struct LinkPurpose {
  std::string_view name;
  std::string_view countKey;  // shown, then total
  std::string_view actionKey;
};

// Each count format must hold exactly two %lld, which countKey splits on.
constexpr std::array<LinkPurpose, 2> kLinkPurposes = {{
    {"reminders", "%lld of %lld open", "Open reminders"},
    {"suggestions", "%lld of %lld", "Open suggestions"},
}};

std::optional<LinkPurpose> linkPurpose(const View& view) {
  const std::optional<std::string> link = widgetLink(view);
  if (!link) return std::nullopt;
  std::string_view path = *link;
  path = path.substr(0, path.find_first_of("?#"));
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  // With no slash, npos + 1 wraps to 0 and the whole path is compared.
  const std::string_view last = path.substr(path.find_last_of('/') + 1);
  for (const LinkPurpose& purpose : kLinkPurposes) {
    if (purpose.name == last) return purpose;
  }
  return std::nullopt;
}

// The items the view shows: the elements of its lists.
std::int64_t shownItems(const View& view) {
  // Only ForEach elements count as items, summed through nested stacks; other nodes and container
  // backgrounds add nothing.
  std::int64_t count = 0;
  std::visit(Overloaded{
                 [&](const node::VStack& stack) {
                   for (const View& child : stack.children) count += shownItems(child);
                 },
                 [&](const node::HStack& stack) {
                   for (const View& child : stack.children) count += shownItems(child);
                 },
                 [&](const node::ForEach& forEach) { count += static_cast<std::int64_t>(forEach.elements.size()); },
                 [](const auto&) {},
             },
             view.node);
  return count;
}

bool invisible(const View& view) {
  for (const Modifier& modifier : view.modifiers) {
    // An opacity at zero or below hides the view, with its children and backgrounds, from the
    // description.
    if (const auto* opacity = std::get_if<modifier::Opacity>(&modifier); opacity && opacity->opacity <= 0) return true;
  }
  return false;
}

void collectTexts(const View& view, const LocalizationTable& table, std::vector<std::string>& texts) {
  if (invisible(view)) return;
  std::visit(Overloaded{
                 [&](const node::VStack& stack) {
                   for (const View& child : stack.children) collectTexts(child, table, texts);
                 },
                 [&](const node::HStack& stack) {
                   for (const View& child : stack.children) collectTexts(child, table, texts);
                 },
                 [&](const node::ForEach& forEach) {
                   for (const node::ForEach::Element& element : forEach.elements) {
                     for (const View& child : element.views) collectTexts(child, table, texts);
                   }
                 },
                 [&](const node::Text& text) {
                   std::string shown =
                       std::visit(Overloaded{
                                      [](const std::string& verbatim) { return verbatim; },
                                      [&](const LocalizedStringKey& key) { return localizedString(key, table); },
                                  },
                                  text.content);
                   // Empty texts are skipped so the description gets no doubled commas.
                   if (!shown.empty()) texts.push_back(std::move(shown));
                 },
                 [](const auto&) {},
             },
             view.node);
  // Backgrounds are read after the view's own node, so their texts follow its content.
  for (const Modifier& modifier : view.modifiers) {
    if (const auto* background = std::get_if<modifier::ContainerBackground>(&modifier)) {
      collectTexts(*background->content, table, texts);
    }
  }
}

LocalizedStringKey countKey(std::string_view format, std::int64_t shown, std::int64_t total) {
  LocalizedStringKey::StringInterpolation interpolation(format.size(), 2);
  // Splits the format around its two %lld: "%lld of %lld open" with 3 and 10 becomes the literal
  // "", 3, " of ", 10 and " open".
  const std::size_t split = format.find("%lld");
  const std::size_t second = format.find("%lld", split + 4);
  interpolation.appendLiteral(format.substr(0, split));
  interpolation.appendInterpolation(shown, "%lld");
  interpolation.appendLiteral(format.substr(split + 4, second - split - 4));
  interpolation.appendInterpolation(total, "%lld");
  interpolation.appendLiteral(format.substr(second + 4));
  return LocalizedStringKey(std::move(interpolation));
}

}  // namespace

std::vector<std::string> visibleTexts(const View& view, const LocalizationTable& table) {
  std::vector<std::string> texts;
  collectTexts(view, table, texts);
  return texts;
}

WidgetAccessibilityKeys widgetAccessibilityKeys(std::string_view displayName, const View& view,
                                                const nlohmann::ordered_json& entry) {
  WidgetAccessibilityKeys keys{.displayName = LocalizedStringKey(std::string(displayName))};
  const std::optional<LinkPurpose> purpose = linkPurpose(view);
  if (!purpose) return keys;
  keys.action = LocalizedStringKey(std::string(purpose->actionKey));
  // A non-object entry has no total, and a total that is not a positive integer gives no count.
  const auto total = entry.is_object() ? entry.find("total") : entry.end();
  // A placeholder's numbers are made up, and an empty widget says so in its own texts.
  const bool placeholder = entry.is_object() && entry.value("isPlaceholder", false);
  // The shown number comes from the view's list elements, not from the entry: a list of 3 with
  // total 10 reads "3 of 10 open".
  if (total != entry.end() && total->is_number_integer() && total->get<std::int64_t>() > 0 && !placeholder) {
    keys.count = countKey(purpose->countKey, shownItems(view), total->get<std::int64_t>());
  }
  return keys;
}

WidgetAccessibility widgetAccessibility(std::string_view displayName, const View& view,
                                        const nlohmann::ordered_json& entry, const LocalizationTable& table) {
  const WidgetAccessibilityKeys keys = widgetAccessibilityKeys(displayName, view, entry);
  WidgetAccessibility result;
  result.name = localizedString(keys.displayName, table);
  // The count follows the name after a comma, as in "Reminders, 3 of 10 open".
  if (keys.count) result.name += ", " + localizedString(*keys.count, table);
  if (keys.action) result.action = localizedString(*keys.action, table);
  for (const std::string& text : visibleTexts(view, table)) {
    if (!result.description.empty()) result.description += ", ";
    result.description += text;
  }
  return result;
}

}  // namespace olvero
