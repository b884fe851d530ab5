#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "payloads/WidgetRemindersPayload.h"
#include "platform/json/DecodeResult.h"
#include "platform/json/JsonDecoder.h"
#include "platform/json/JsonLongList.h"

namespace olvero {

// One reminders document: "reminders" (a list of reminder objects), "total" (an integer) and
// "date" (a text), all required. Any failure anywhere fails the whole document, with the
// path and rule of the first one.
DecodeResult<WidgetRemindersPayload> decodeRemindersPayload(JsonInput bytes);

// The same document read as the widget needs it: each reminder is handed to `each` as it is
// read, and none is kept (the payload's list stays empty), so that a long list costs the
// memory of one reminder, and a large document is parsed in pieces. Every reminder is still
// read and checked, and a failure anywhere fails the whole document; `each` may by then have
// seen reminders of it.
DecodeResult<WidgetRemindersPayload> streamRemindersPayload(JsonInput bytes,
                                                            const std::function<void(const WidgetReminderItem&)>& each,
                                                            const JsonListWindowing& windowing = {});

// The document as the companion writes it: keys in field order, absent optionals left out.
nlohmann::ordered_json remindersPayloadToJson(const WidgetRemindersPayload& payload);
std::string encodeRemindersPayload(const WidgetRemindersPayload& payload);

}  // namespace olvero
