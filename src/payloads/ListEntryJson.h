#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dates/Date.h"
#include "platform/json/JsonDate.h"
#include "platform/json/JsonDecoder.h"
#include "platform/json/JsonObjectReader.h"

namespace olvero {

// Both widgets' entries have one form: {"date": D, "<list>": [items], "total": N,
// "isPlaceholder": B}, the date in UTC and the items in their payload form. `Entry` has the
// fields date, total and isPlaceholder, and its list under `list`.
template <class Entry, class Item, class ItemToJson>
nlohmann::ordered_json listEntryToJson(const Entry& entry, std::string_view listKey, std::vector<Item> Entry::*list,
                                       ItemToJson itemToJson) {
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const Item& item : entry.*list) items.push_back(itemToJson(item));
  return {{"date", formatUtc(entry.date)},
          {std::string(listKey), std::move(items)},
          {"total", entry.total},
          {"isPlaceholder", entry.isPlaceholder}};
}

template <class Entry, class Item, class DecodeItem>
DecodeResult<Entry> listEntryFromJson(JsonInput json, std::string_view listKey, std::vector<Item> Entry::*list,
                                      DecodeItem decodeItem) {
  return decodeJson(json, [&](const JsonValue& value, const JsonPath& path) -> DecodeResult<Entry> {
    Entry entry;
    std::string date;
    JsonObjectReader in(value, path);
    in.required("date", date);
    in.required(listKey, entry.*list, decodeItem);
    in.required("total", entry.total);
    in.required("isPlaceholder", entry.isPlaceholder);
    if (in.failed()) return *in.error();
    auto parsed = dateFromJson(date, path.key("date"));
    if (!parsed) return parsed.error();
    entry.date = parsed.value();
    return entry;
  });
}

}  // namespace olvero
