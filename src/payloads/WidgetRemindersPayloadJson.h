#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "payloads/WidgetRemindersPayload.h"
#include "platform/json/DecodeResult.h"
#include "platform/json/JsonDecoder.h"

namespace olvero {

// One reminders document: "reminders" (a list of reminder objects), "total" (an integer) and
// "date" (a text), all required. Any failure anywhere fails the whole document, with the
// path and rule of the first one.
DecodeResult<WidgetRemindersPayload> decodeRemindersPayload(JsonInput bytes);

// The document as the companion writes it: keys in field order, absent optionals left out.
nlohmann::ordered_json remindersPayloadToJson(const WidgetRemindersPayload& payload);
std::string encodeRemindersPayload(const WidgetRemindersPayload& payload);

}  // namespace olvero
