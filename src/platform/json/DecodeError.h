#pragma once

#include <string>

namespace olvero {

// Why a document did not decode: where (a JSON path such as "reminders[3].isCompleted",
// empty for the document as a whole) and which rule was broken.
struct DecodeError {
  std::string path;
  std::string message;

  // "path: message", or the message alone when the path is empty.
  std::string describe() const;

  bool operator==(const DecodeError&) const = default;
};

}  // namespace olvero
