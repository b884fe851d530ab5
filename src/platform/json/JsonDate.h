#pragma once

#include <string>
#include <string_view>

#include "platform/dates/Date.h"
#include "platform/json/DecodeResult.h"
#include "platform/json/JsonPath.h"

namespace olvero {

// A date that a document holds as RFC 3339 text, as the host prints entries.
inline DecodeResult<Date> dateFromJson(std::string_view text, const JsonPath& path) {
  if (const auto date = parseRfc3339(text)) return *date;
  return DecodeError{path.toString(), "expected an RFC 3339 date-time, found \"" + std::string(text) + "\""};
}

}  // namespace olvero
