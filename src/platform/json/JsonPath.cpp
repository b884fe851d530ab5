/*
 * Renders a path as text by recursing up to the root first, then appending each segment on the way
 * back down.
 */
#include "platform/json/JsonPath.h"

namespace olvero {

std::string JsonPath::toString() const {
  std::string out;
  appendTo(out);
  return out;
}

void JsonPath::appendTo(std::string& out) const {
  if (kind_ == Kind::root) {
    return;
  }
  parent_->appendTo(out);
  if (kind_ == Kind::index) {
    out += '[';
    out += std::to_string(position_);
    out += ']';
    return;
  }
  // An empty prefix means a top-level key, which stays bare.
  if (!out.empty()) {
    out += '.';
  }
  out += name_;
}

}  // namespace olvero
