/*
 * Renders a decode failure as one line, path first when present.
 */
#include "platform/json/DecodeError.h"

namespace olvero {

std::string DecodeError::describe() const {
  if (path.empty()) {
    return message;
  }
  return path + ": " + message;
}

}  // namespace olvero
