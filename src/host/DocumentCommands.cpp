/*
 * Adds `write` and `check` for the two shared documents. `write` reads a file, decodes it and
 * re-encodes it by the writing rules, then stores the result under the document's key and tells a
 * running host. `check` decodes either a given file or the stored value and prints how many
 * entries each widget size would show. The Document table pairs each key with decode-then-encode
 * and decode-then-summarize functions, instantiated from templates over the payload codecs.
 */
#include "host/DocumentCommands.h"

#include <iostream>
#include <memory>
#include <sstream>

#include "host/CommandError.h"
#include "host/DesktopCommands.h"
#include "host/InputFile.h"
#include "host/SharedStore.h"
#include "host/TerminalText.h"
#include "payloads/AppGroupSuite.h"
#include "payloads/PayloadStore.h"
#include "payloads/WidgetRemindersPayloadJson.h"
#include "payloads/WidgetSuggestionsPayloadJson.h"
#include "platform/defaults/UserDefaults.h"
#include "reminders/RemindersProvider.h"
#include "suggestions/SuggestionsProvider.h"

namespace olvero {
namespace {

// "1 reminder", "2 reminders".
std::string counted(std::size_t count, std::string_view noun) {
  // With a count of zero the noun is plural: counted(0, "reminder") is "0 reminders".
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// What the widget makes of a decoded document, in each size, by the providers' own rules.
std::string summary(const WidgetRemindersPayload& payload) {
  std::ostringstream text;
  // The open count is the total of the large entry, which is what the widget itself displays.
  const RemindersEntry large = remindersEntry(payload, WidgetFamily::systemLarge, Date{});
  text << counted(payload.reminders.size(), "reminder") << ", " << large.total << " open (the widget's total); shown: ";
  for (const WidgetFamily family : kAllWidgetFamilies) {
    // Every family except systemSmall is preceded by ", ", and each gets the number of reminders
    // its entry keeps.
    text << (family == WidgetFamily::systemSmall ? "" : ", ") << toString(family) << ' '
         << remindersEntry(payload, family, Date{}).reminders.size();
  }
  return text.str();
}

std::string summary(const WidgetSuggestionsPayload& payload) {
  std::ostringstream text;
  std::size_t active = 0;
  // Each comparison adds 1 or 0, counting items whose status equals kActiveStatus.
  for (const WidgetSuggestionItem& item : payload.suggestions) active += item.status == kActiveStatus;
  // payload.total is printed as stored, not recounted from the items.
  text << counted(payload.suggestions.size(), "suggestion") << ", " << active << " active, total " << payload.total
       << " (shown as it is); shown: ";
  for (const WidgetFamily family : kAllWidgetFamilies) {
    text << (family == WidgetFamily::systemSmall ? "" : ", ") << toString(family) << ' '
         << suggestionsEntry(payload, family, Date{}).suggestions.size();
  }
  return text.str();
}

// The two documents the companion keeps in the suite.
struct Document {
  std::string_view key;
  // The document re-encoded by the writing rules, or why it does not decode.
  DecodeResult<std::string> (*normalized)(std::string_view bytes);
  DecodeResult<std::string> (*summarized)(std::string_view bytes);
};

// decode and encode are function templates bound at compile time. A decode error is returned
// unchanged, and only a decoded payload gets encoded.
template <auto decode, auto encode>
DecodeResult<std::string> normalized(std::string_view bytes) {
  auto payload = decode(bytes);
  if (!payload) return payload.error();
  return encode(payload.value());
}

template <auto decode>
DecodeResult<std::string> summarized(std::string_view bytes) {
  auto payload = decode(bytes);
  if (!payload) return payload.error();
  return summary(payload.value());
}

// Any name other than "reminders" selects suggestions; the callers' IsMember checks allow only the
// two names.
const Document& documentNamed(const std::string& name) {
  static constexpr Document reminders{kRemindersPayloadKey, normalized<decodeRemindersPayload, encodeRemindersPayload>,
                                      summarized<decodeRemindersPayload>};
  static constexpr Document suggestions{kSuggestionsPayloadKey,
                                        normalized<decodeSuggestionsPayload, encodeSuggestionsPayload>,
                                        summarized<decodeSuggestionsPayload>};
  return name == "reminders" ? reminders : suggestions;
}

// The document's bytes as the widget would read them, or why it reads nothing.
std::string storedDocument(const Document& document, const DefaultsLocation& store) {
  // The lambda exists so a read failure can be rethrown with the empty-state note added.
  StoredValue value = [&] {
    try {
      return readStoredValue(store, document.key);
    } catch (const CommandError& error) {
      throw CommandError(std::string(error.what()) + ": the widget shows its empty state");
    }
  }();
  // A value of any kind other than data is refused, because the widget reads only data.
  if (value.kind != ValueKind::data) {
    throw CommandError("'" + std::string(document.key) + "' holds a " + std::string(toString(value.kind)) +
                       ", not data: the widget shows its empty state");
  }
  return std::move(value.bytes);
}

}  // namespace

void addDocumentCommands(CLI::App& app, const DefaultsLocation& store) {
  // Shared by the validators of both commands.
  const std::vector<std::string> documents = {"reminders", "suggestions"};

  struct Arguments {
    std::string document;
    std::string file;
  };
  // Heap-held so the field references CLI11 keeps stay valid while the callback holds the pointer.
  auto write = std::make_shared<Arguments>();
  CLI::App* writeCommand =
      app.add_subcommand("write", "Check a document and store it for the widget, as the companion does");
  writeCommand->footer(
      "What is stored is not the file's text but the document re-encoded by the writing rules: keys in field "
      "order, unknown keys and explicit nulls dropped, absent optional fields left out.\n");
  writeCommand->add_option("DOCUMENT", write->document, "reminders or suggestions")
      ->required()
      ->check(CLI::IsMember(documents));
  writeCommand->add_option("FILE", write->file, "The JSON document ('-': stdin)")->required();
  writeCommand->callback([&store, write] {
    const Document& document = documentNamed(write->document);
    // The file is decoded before anything is stored, so a document that fails to decode never
    // reaches the store.
    const auto encoded = document.normalized(readInputFile(write->file));
    if (!encoded) throw CommandError(inputName(write->file) + ": " + encoded.error().describe());
    // Stores the re-encoded bytes rather than the file's text.
    changeStore(store, [&](DefaultsWriter& writer) { writer.setData(document.key, encoded.value()); });
    reloadDesktopHostAfterWriting(write->document);
  });

  auto check = std::make_shared<Arguments>();
  CLI::App* checkCommand =
      app.add_subcommand("check", "Say what the widget makes of the stored document (or of FILE), or why nothing");
  checkCommand->add_option("DOCUMENT", check->document, "reminders or suggestions")
      ->required()
      ->check(CLI::IsMember(documents));
  checkCommand->add_option("FILE", check->file, "A JSON document to check instead ('-': stdin)");
  checkCommand->callback([&store, check] {
    const Document& document = documentNamed(check->document);
    // Without FILE, the value stored under the document's key is checked.
    const bool fromFile = !check->file.empty();
    const std::string source = fromFile ? inputName(check->file) : std::string(document.key);
    // Both sources go through the same summarizer, so a file is judged exactly as the stored value
    // would be.
    const auto result = document.summarized(fromFile ? readInputFile(check->file) : storedDocument(document, store));
    if (!result) {
      throw CommandError(source + ": " + result.error().describe() + " (the widget shows its empty state)");
    }
    // The source name goes through escapedForTerminal before it is printed.
    std::cout << escapedForTerminal(source) << ": " << result.value() << '\n';
  });
}

}  // namespace olvero
