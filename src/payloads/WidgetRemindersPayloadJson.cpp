/*
 * Reads the reminders document in two ways and writes it back. decodeRemindersPayload keeps every
 * reminder in the payload. streamRemindersPayload hands each reminder to a callback through one
 * visitor, readItem, and returns the payload with its list left empty. Both readers ask for
 * "reminders", then "total", then "date".
 */
#include "payloads/WidgetRemindersPayloadJson.h"

#include <nlohmann/json.hpp>

#include "payloads/WidgetReminderItemJson.h"
#include "platform/json/JsonLongList.h"
#include "platform/json/JsonObjectReader.h"
#include "platform/json/JsonObjectWriter.h"

namespace olvero {
namespace {

// The list's elements are read with readReminderItem, the same field reader that a single item
// uses.
DecodeResult<WidgetRemindersPayload> decodeRemindersObject(const JsonValue& value, const JsonPath& path) {
  WidgetRemindersPayload payload;
  JsonObjectReader in(value, path);
  in.required("reminders", payload.reminders, readReminderItem);
  in.required("total", payload.total);
  in.required("date", payload.date);
  return in.finish(std::move(payload));
}

}  // namespace

DecodeResult<WidgetRemindersPayload> decodeRemindersPayload(JsonInput bytes) {
  return decodeJson(bytes, decodeRemindersObject);
}

DecodeResult<WidgetRemindersPayload> streamRemindersPayload(JsonInput bytes,
                                                            const std::function<void(const WidgetReminderItem&)>& each,
                                                            const JsonListWindowing& windowing) {
  // One reminder object serves every element, and each call to `each` gets a reference to this
  // same object, so whatever `each` keeps past its call it must copy.
  WidgetReminderItem item;
  const JsonElementVisitor readItem = [&](const JsonValue& value, const JsonPath& at) -> std::optional<DecodeError> {
    if (std::optional<DecodeError> failure = JsonObjectReader::readRecord(value, at, readReminderItem, item)) {
      return failure;
    }
    each(item);
    return std::nullopt;
  };
  // The same visitor goes both to the object's "reminders" field and to decodeJsonWithLongList, so
  // every element gets the same check and the same callback, whichever of the two reaches it.
  return decodeJsonWithLongList(
      bytes, "reminders",
      [&](const JsonValue& value, const JsonPath& path) -> DecodeResult<WidgetRemindersPayload> {
        WidgetRemindersPayload payload;
        JsonObjectReader in(value, path);
        in.requiredEach("reminders", readItem);
        in.required("total", payload.total);
        in.required("date", payload.date);
        return in.finish(std::move(payload));
      },
      readItem, windowing);
}

nlohmann::ordered_json remindersPayloadToJson(const WidgetRemindersPayload& payload) {
  return JsonObjectWriter()
      .required("reminders", payload.reminders, reminderItemToJson)
      .required("total", payload.total)
      .required("date", payload.date)
      .take();
}

std::string encodeRemindersPayload(const WidgetRemindersPayload& payload) {
  return jsonText(remindersPayloadToJson(payload));
}

}  // namespace olvero
