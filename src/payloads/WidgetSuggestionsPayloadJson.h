#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "payloads/WidgetSuggestionsPayload.h"
#include "platform/json/DecodeResult.h"
#include "platform/json/JsonDecoder.h"
#include "platform/json/JsonLongList.h"

namespace olvero {

// One suggestions document: "suggestions" (a list of suggestion objects) and "total" (an
// integer), both required. Any failure anywhere fails the whole document, with the path and
// rule of the first one.
DecodeResult<WidgetSuggestionsPayload> decodeSuggestionsPayload(JsonInput bytes);

// The same document read as the widget needs it: each suggestion is handed to `each` as it is
// read and none is kept, as for the reminders document.
DecodeResult<WidgetSuggestionsPayload> streamSuggestionsPayload(
    JsonInput bytes, const std::function<void(const WidgetSuggestionItem&)>& each,
    const JsonListWindowing& windowing = {});

// The document as the companion writes it: keys in field order, absent optionals left out.
nlohmann::ordered_json suggestionsPayloadToJson(const WidgetSuggestionsPayload& payload);
std::string encodeSuggestionsPayload(const WidgetSuggestionsPayload& payload);

}  // namespace olvero
