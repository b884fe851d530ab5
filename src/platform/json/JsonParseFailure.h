#pragma once

#include <simdjson.h>

#include <string>

#include "platform/json/DecodeError.h"

namespace olvero {

// The failure of a parse as a whole document's failure, worded for the developer of the
// application that wrote the document ("not valid JSON (a string is not closed)").
DecodeError parseFailure(simdjson::error_code code);

}  // namespace olvero
