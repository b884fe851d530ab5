#include "platform/views/StringFormat.h"

#include <cstddef>
#include <optional>

namespace olvero {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Directive {
  std::size_t length = 0;               // characters from the "%" on
  std::optional<std::size_t> position;  // "%2$lld": the second argument, counting from 1
};

// The directive at the start of `text` ("%..."), or nothing when it is not one we fill in.
std::optional<Directive> readDirective(std::string_view text) {
  std::size_t i = 1;
  Directive directive;
  std::size_t digitsEnd = i;
  while (digitsEnd < text.size() && isDigit(text[digitsEnd])) ++digitsEnd;
  if (digitsEnd > i && digitsEnd < text.size() && text[digitsEnd] == '$') {
    std::size_t position = 0;
    for (std::size_t d = i; d < digitsEnd; ++d) {
      position = position * 10 + static_cast<std::size_t>(text[d] - '0');
      if (position > 1000) return std::nullopt;  // no format has that many; keeps the sum from overflowing
    }
    if (position == 0) return std::nullopt;
    directive.position = position;
    i = digitsEnd + 1;
  }
  if (text.substr(i).starts_with("ll")) {
    i += 2;
  } else if (text.substr(i).starts_with("l")) {
    i += 1;
  }
  if (i >= text.size() || (text[i] != 'd' && text[i] != 'i' && text[i] != '@')) return std::nullopt;
  directive.length = i + 1;
  return directive;
}

}  // namespace

std::string formatString(std::string_view format, std::span<const std::string> arguments) {
  std::string result;
  result.reserve(format.size());
  std::size_t nextArgument = 0;
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '%') {
      result += format[i++];
      continue;
    }
    if (format.substr(i).starts_with("%%")) {
      result += '%';
      i += 2;
      continue;
    }
    const std::optional<Directive> directive = readDirective(format.substr(i));
    const std::size_t index = directive && directive->position ? *directive->position - 1 : nextArgument;
    if (!directive || index >= arguments.size()) {
      result += format[i++];
      continue;
    }
    result += arguments[index];
    if (!directive->position) ++nextArgument;
    i += directive->length;
  }
  return result;
}

}  // namespace olvero
