// Writes the template of translations (olvero-widgets.pot) to standard output: every key the
// widgets and the gallery page look up, as the code makes them. The keys are taken from what the
// code does rather than from its text: each widget's view is built for entries that take every
// branch (a placeholder, an empty list, more items than any size shows) in every size and
// scheme, so keys built by interpolation ("+%lld more") appear exactly as they are looked up.
// A key with an integer argument counts something and gets plural forms; one with text
// arguments ("%@") is marked as the Objective-C format, whose directives it uses, so that
// msgfmt checks that a translation keeps every one of them.
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/DesktopTexts.h"
#include "desktop/WidgetAccessibility.h"
#include "extension/OlveroWidgetsBundle.h"
#include "host/GalleryTexts.h"
#include "platform/views/LocalizedKeys.h"

namespace olvero {
namespace {

struct Message {
  std::string key;
  bool plural = false;
  std::vector<std::string> usedBy;  // where it shows, for the translator
};

class Template {
 public:
  void add(const std::string& key, bool plural, const std::string& usedBy) {
    auto [found, added] = index_.try_emplace(key, messages_.size());
    if (added) messages_.push_back({key, plural, {}});
    Message& message = messages_[found->second];
    message.plural = message.plural || plural;
    if (std::find(message.usedBy.begin(), message.usedBy.end(), usedBy) == message.usedBy.end()) {
      message.usedBy.push_back(usedBy);
    }
  }

  std::string text() const {
    std::string out = R"(# Template of the translations of the Olvero widgets.
# Made by the olvero-widgets-pot target from the code; do not edit by hand.
#, fuzzy
msgid ""
msgstr ""
"Project-Id-Version: olvero-widgets\n"
"Language: \n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\n"
)";
    for (const Message& message : messages_) {
      out += "\n#.";
      for (std::size_t i = 0; i < message.usedBy.size(); ++i) out += (i ? ", " : " ") + message.usedBy[i];
      out += "\n";
      if (message.key.find("%@") != std::string::npos) {
        out += "#, objc-format\n";
      } else if (message.key.find('%') != std::string::npos) {
        out += "#, c-format\n";
      }
      out += "msgid " + quoted(message.key) + "\n";
      if (message.plural) {
        out += "msgid_plural " + quoted(message.key) + "\nmsgstr[0] \"\"\nmsgstr[1] \"\"\n";
      } else {
        out += "msgstr \"\"\n";
      }
    }
    return out;
  }

 private:
  static std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
      }
    }
    return out + "\"";
  }

  std::vector<Message> messages_;
  std::map<std::string, std::size_t> index_;
};

// Entries that take every branch of a widget's view: the placeholder as it is, with no items
// (the empty state), and with a total beyond every size's limit (the overflow line).
std::vector<AnyEntry> entriesOf(const WidgetConfiguration& widget) {
  const AnyEntry placeholder = widget.placeholder(TimelineProviderContext{});
  const nlohmann::ordered_json json = widget.encodeEntry(placeholder);
  std::vector<AnyEntry> entries = {placeholder};
  nlohmann::ordered_json empty = json;
  for (auto& [name, value] : empty.items()) {
    if (value.is_array()) value = nlohmann::ordered_json::array();
  }
  empty["total"] = 0;
  empty["isPlaceholder"] = false;
  nlohmann::ordered_json overflowing = json;
  overflowing["total"] = 1000;
  overflowing["isPlaceholder"] = false;  // a provider's entry: read aloud with its count
  for (const nlohmann::ordered_json& variant : {empty, overflowing}) {
    const std::string bytes = variant.dump();
    auto entry = widget.decodeEntry(bytes);
    if (!entry) throw std::runtime_error(widget.kind + ": cannot read back its entry: " + entry.error().describe());
    entries.push_back(std::move(entry).value());
  }
  return entries;
}

}  // namespace
}  // namespace olvero

int main() {
  using namespace olvero;
  try {
    Template messages;
    for (const WidgetConfiguration& widget : OlveroWidgetsBundle{}.body()) {
      messages.add(widget.displayName, false, widget.kind + " name in the gallery");
      messages.add(widget.description, false, widget.kind + " description in the gallery");
      for (const AnyEntry& entry : entriesOf(widget)) {
        for (const WidgetFamily family : widget.supportedFamilies) {
          for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            const View view = widget.content(entry, {.colorScheme = scheme, .widgetFamily = family});
            for (const LocalizedStringKey& key : localizedKeys(view)) {
              messages.add(key.key(), key.count().has_value(), widget.kind + " view");
            }
            const WidgetAccessibilityKeys spoken =
                widgetAccessibilityKeys(widget.displayName, view, widget.encodeEntry(entry));
            for (const auto& key : {spoken.count, spoken.action}) {
              if (key) messages.add(key->key(), key->count().has_value(), widget.kind + " read aloud");
            }
          }
        }
      }
    }
    for (const std::string_view key : kGalleryTexts) messages.add(std::string(key), false, "gallery page");
    for (const std::string_view key : kDesktopTexts) messages.add(std::string(key), false, "desktop menu and gallery");
    for (const LocalizedStringKey& key : {addWidgetKey("", ""), widgetAddedKey("", "", "")}) {
      messages.add(key.key(), key.count().has_value(), "desktop gallery");
    }
    std::cout << messages.text();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets-pot: " << error.what() << '\n';
    return 1;
  }
}
