#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "payloads/WidgetRemindersPayload.h"
#include "reminders/RemindersEntry.h"
#include "support/StressDocument.h"

namespace olvero {

// The reminders documents of the load test. Document `index` has a number of items that only
// the index decides, from 1 to 5 000; every item's id carries the index ("<index>/<item>"), so
// that an entry tells which document it came from, and every third item is completed, so that
// the provider's filter has work to do and its total depends on the whole list.
namespace loadDocument {

inline constexpr std::size_t kMostItems = 5000;
// What the large widget shows.
inline constexpr std::size_t kShown = 6;

// Spread over the powers of two, as the store's stress documents are: one item and thousands
// both come often.
inline std::size_t itemCount(std::uint64_t index) {
  const std::uint64_t random = stressDocument::mix(index);
  const std::uint64_t span = std::uint64_t{1} << ((random >> 40) % 14);
  return std::min<std::size_t>(1 + random % span, kMostItems);
}

inline bool isOpen(std::size_t item) { return item % 3 != 2; }
inline std::int64_t openCount(std::uint64_t index) {
  const std::size_t items = itemCount(index);
  return static_cast<std::int64_t>(items - items / 3);
}

inline std::string itemId(std::uint64_t index, std::size_t item) {
  return std::to_string(index) + "/" + std::to_string(item);
}

inline WidgetRemindersPayload payload(std::uint64_t index) {
  WidgetRemindersPayload document{{}, 0, "document " + std::to_string(index)};
  const std::size_t items = itemCount(index);
  document.reminders.reserve(items);
  for (std::size_t item = 0; item < items; ++item) {
    document.reminders.push_back({itemId(index, item),
                                  "Reminder " + std::to_string(item) + " of document " + std::to_string(index),
                                  item % 2 ? std::optional<std::string>("Work") : std::nullopt,
                                  item % 2 ? std::optional<std::string>("4A90D9") : std::nullopt,
                                  item % 5 ? std::optional<std::string>("9:00 AM") : std::nullopt, !isOpen(item)});
  }
  document.total = static_cast<std::int64_t>(items);
  return document;
}

// The same document as the companion writes it, built directly into one buffer: the writer of
// the load test must keep pace with eight readers, and a general encoder, or even many small
// appends in a debug build, would be most of its work.
inline std::string encoded(std::uint64_t index) {
  constexpr std::size_t kMostItemBytes = 256;
  const std::size_t items = itemCount(index);
  std::string text(64 + items * kMostItemBytes, '\0');
  char* at = text.data();
  const auto put = [&at](std::string_view part) {
    std::memcpy(at, part.data(), part.size());
    at += part.size();
  };
  const auto number = [&at](std::uint64_t value) { at = std::to_chars(at, at + 24, value).ptr; };
  put(R"({"reminders":[)");
  for (std::size_t item = 0; item < items; ++item) {
    put(item == 0 ? R"({"id":")" : R"(,{"id":")");
    number(index);
    put("/");
    number(item);
    put(R"(","title":"Reminder )");
    number(item);
    put(" of document ");
    number(index);
    put("\"");
    if (item % 2) put(R"(,"memoryText":"Work","memoryColor":"4A90D9")");
    if (item % 5) put(R"(,"reminderTime":"9:00 AM")");
    put(isOpen(item) ? R"(,"isCompleted":false})" : R"(,"isCompleted":true})");
  }
  put(R"(],"total":)");
  number(items);
  put(R"(,"date":"document )");
  number(index);
  put("\"}");
  text.resize(static_cast<std::size_t>(at - text.data()));
  return text;
}

// The document a large widget's entry was made from, or nothing when the entry is not what a
// whole document gives: items of two documents, items out of order, or a total that another
// length of list would give.
inline std::optional<std::uint64_t> indexOf(const RemindersEntry& entry) {
  if (entry.reminders.empty()) return std::nullopt;
  const std::string& first = entry.reminders.front().id;
  std::uint64_t index = 0;
  const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), index);
  if (error != std::errc{} || end == first.data() + first.size() || *end != '/') return std::nullopt;
  if (entry.total != openCount(index)) return std::nullopt;
  std::size_t item = 0;
  for (const WidgetReminderItem& shown : entry.reminders) {
    while (!isOpen(item)) ++item;
    if (shown.id != itemId(index, item) || shown.isCompleted) return std::nullopt;
    ++item;
  }
  const std::size_t expectedShown = std::min<std::size_t>(kShown, static_cast<std::size_t>(entry.total));
  if (entry.reminders.size() != expectedShown) return std::nullopt;
  return index;
}

}  // namespace loadDocument
}  // namespace olvero
