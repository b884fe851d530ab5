/*
 * Converts between point values and text with the charconv functions, which ignore the process
 * locale, so both directions always use a full stop.
 */
#include "desktop/PlacementNumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace olvero {

std::optional<double> pointsFromText(std::string_view text) {
  // from_chars reads no sign but '-'; a hand-written "+5" is still a number.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects empty text, a failed or out-of-range parse ("1e999"), leftover characters (",5" of
  // "100,5") and a non-finite value such as "nan".
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::string textFromPoints(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return {text, result.ptr};
}

}  // namespace olvero
