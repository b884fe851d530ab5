#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace olvero {

// An absolute URL, kept as the text it was made from.
class URL {
 public:
  // The URL `text` names, or nothing when it is not an absolute URL: it must start with a
  // scheme (a letter, then letters, digits, "+", "-" or "."), then ":", and hold only the
  // characters a URL may hold: no spaces, controls or non-ASCII bytes, none of " < > \ ^ ` { | },
  // and every "%" starting a two-digit hexadecimal escape.
  static std::optional<URL> fromString(std::string_view text);

  const std::string& absoluteString() const { return text_; }
  std::string_view scheme() const { return std::string_view(text_).substr(0, schemeLength_); }

  bool operator==(const URL&) const = default;

 private:
  URL(std::string text, std::size_t schemeLength) : text_(std::move(text)), schemeLength_(schemeLength) {}

  std::string text_;
  std::size_t schemeLength_;
};

}  // namespace olvero
