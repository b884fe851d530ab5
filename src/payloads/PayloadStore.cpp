#include "payloads/PayloadStore.h"

#include <type_traits>

#include "payloads/AppGroupSuite.h"
#include "payloads/WidgetRemindersPayloadJson.h"
#include "payloads/WidgetSuggestionsPayloadJson.h"
#include "platform/defaults/UserDefaults.h"

namespace olvero {
namespace {

// Open, read the blob with room for the parser to read it in place, decode, and drop the
// reason of any failure: the extension reports nothing. A blob too large to decode is measured
// and never read.
template <class Decode>
auto loadPayload(const DefaultsLocation& location, std::string_view key, Decode decode)
    -> std::optional<typename std::invoke_result_t<Decode&, JsonInput>::value_type> {
  const std::optional<UserDefaults> defaults = UserDefaults::open(kAppGroupSuite, location);
  if (!defaults) {
    return std::nullopt;
  }
  const std::optional<Data> bytes = defaults->dataForKey(key, kJsonReadSlack, kMaxJsonInputBytes);
  if (!bytes) {
    return std::nullopt;
  }
  return decode(JsonInput(*bytes)).toOptional();
}

}  // namespace

std::optional<WidgetRemindersPayload> loadRemindersPayload(const DefaultsLocation& location) {
  return loadPayload(location, kRemindersPayloadKey, [](JsonInput bytes) { return decodeRemindersPayload(bytes); });
}

std::optional<WidgetSuggestionsPayload> loadSuggestionsPayload(const DefaultsLocation& location) {
  return loadPayload(location, kSuggestionsPayloadKey, [](JsonInput bytes) { return decodeSuggestionsPayload(bytes); });
}

std::optional<WidgetRemindersPayload> loadRemindersPayload(const DefaultsLocation& location,
                                                           const std::function<void(const WidgetReminderItem&)>& each) {
  return loadPayload(location, kRemindersPayloadKey,
                     [&](JsonInput bytes) { return streamRemindersPayload(bytes, each); });
}

std::optional<WidgetSuggestionsPayload> loadSuggestionsPayload(
    const DefaultsLocation& location, const std::function<void(const WidgetSuggestionItem&)>& each) {
  return loadPayload(location, kSuggestionsPayloadKey,
                     [&](JsonInput bytes) { return streamSuggestionsPayload(bytes, each); });
}

}  // namespace olvero
