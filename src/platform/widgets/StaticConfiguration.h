/*
 * Wraps a typed timeline provider and content function into a WidgetConfiguration whose functions
 * deal only in AnyEntry, so the host can hold widgets of different entry types side by side. Each
 * lambda gets its own copy of the provider and kind. The completion-style snapshot and timeline
 * calls become return values, and entries are unwrapped back to the provider's type before
 * encoding or rendering. The rvalue-only setters fill the gallery fields on a temporary, and the
 * conversion hands the configuration over last.
 */
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/widgets/TimelineProvider.h"
#include "platform/widgets/WidgetConfiguration.h"
#include "platform/widgets/WidgetContractError.h"

namespace olvero {

// Entries the host can print and read back: the entry's type provides `toJson` and a
// `decodeEntry` found through its tag.
template <class Entry>
concept CodableEntry = TimelineEntry<Entry> && requires(const Entry entry, JsonInput json) {
  { toJson(entry) } -> std::convertible_to<nlohmann::ordered_json>;
  { decodeEntry(json, std::type_identity<Entry>{}) } -> std::same_as<DecodeResult<Entry>>;
};

// A widget whose entries come from a provider that needs no user configuration.
template <TimelineProvider Provider, class Content>
requires CodableEntry<typename Provider::Entry> &&
    std::is_invocable_r_v<View, Content, const typename Provider::Entry&, const EnvironmentValues&>
class StaticConfiguration {
 public:
  using Entry = typename Provider::Entry;

  StaticConfiguration(std::string kind, Provider provider, Content content) {
    configuration_.kind = kind;
    configuration_.placeholder = [provider](const TimelineProviderContext& context) {
      return AnyEntry(provider.placeholder(context));
    };
    configuration_.snapshot = [provider, kind](const TimelineProviderContext& context) {
      std::optional<AnyEntry> result;
      provider.getSnapshot(context, [&](Entry entry) { result.emplace(std::move(entry)); });
      // The completion fills `result` during the call; if getSnapshot returns without calling it,
      // the request fails with a WidgetContractError naming the kind, rather than returning an
      // empty entry.
      if (!result) throw neverCompleted(kind);
      return std::move(*result);
    };
    configuration_.timeline = [provider, kind](const TimelineProviderContext& context) {
      std::optional<Timeline<AnyEntry>> result;
      provider.getTimeline(context, [&](Timeline<Entry> timeline) {
        // emplace starts an empty AnyEntry timeline; each entry is moved across and the reload
        // policy is copied unchanged.
        Timeline<AnyEntry>& held = result.emplace();
        for (Entry& entry : timeline.entries) held.entries.emplace_back(std::move(entry));
        held.policy = timeline.policy;
      });
      if (!result) throw neverCompleted(kind);
      return std::move(*result);
    };
    // Encoding goes through entryOf, so an AnyEntry of another widget's type throws instead of
    // being printed.
    configuration_.encodeEntry = [kind](const AnyEntry& entry) { return toJson(entryOf(entry, kind)); };
    configuration_.decodeEntry = [](JsonInput json) -> DecodeResult<AnyEntry> {
      auto entry = decodeEntry(json, std::type_identity<Entry>{});
      // A decode failure passes its error through as is; only a success is wrapped in AnyEntry.
      if (!entry) return entry.error();
      return AnyEntry(std::move(entry).value());
    };
    configuration_.content = [content = std::move(content), kind](const AnyEntry& entry,
                                                                  const EnvironmentValues& environment) {
      return content(entryOf(entry, kind), environment);
    };
  }

  // The setters exist only on rvalues, so they chain on the freshly built temporary, each moving
  // the object on to the next call.
  StaticConfiguration configurationDisplayName(std::string name) && {
    configuration_.displayName = std::move(name);
    return std::move(*this);
  }
  StaticConfiguration description(std::string text) && {
    configuration_.description = std::move(text);
    return std::move(*this);
  }
  StaticConfiguration supportedFamilies(std::vector<WidgetFamily> families) && {
    configuration_.supportedFamilies = std::move(families);
    return std::move(*this);
  }

  // Also rvalue-only: the configuration is moved out, leaving this object's copy moved-from.
  operator WidgetConfiguration() && { return std::move(configuration_); }

 private:
  static WidgetContractError neverCompleted(const std::string& kind) {
    return WidgetContractError(kind + ": the provider never called its completion");
  }
  // An entry of another type has crossed to the wrong widget: said, never read as this type.
  static const Entry& entryOf(const AnyEntry& entry, const std::string& kind) {
    const Entry* typed = entry.as<Entry>();
    if (!typed) throw WidgetContractError(kind + ": given an entry of another widget");
    return *typed;
  }

  WidgetConfiguration configuration_;
};

}  // namespace olvero
