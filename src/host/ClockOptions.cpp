/*
 * Adds --now and --time-zone to a command. Each is checked by a CLI11 validator that returns an
 * empty string to accept the value or a message to refuse it.
 */
#include "host/ClockOptions.h"

#include <variant>

#include "platform/dates/Calendar.h"
#include "platform/dates/Date.h"

namespace olvero {

void addClockOptions(CLI::App& command, std::string& now, std::string& timeZone, const std::string& nowHelp) {
  command.add_option("--now", now, nowHelp)
      ->check(CLI::Validator(
          [](const std::string& text) {
            auto parsed = parseRfc3339Explained(text);
            // The parser's explanation becomes the refusal; a parsed time is dropped here, and
            // only the text stays in `now`.
            if (auto* refusal = std::get_if<std::string>(&parsed)) return std::move(*refusal);
            return std::string();
          },
          "TIME"));
  command.add_option("--time-zone", timeZone, "The user's time zone, an IANA name (default: the system's)")
      ->check(CLI::Validator(
          [](const std::string& name) {
            // An empty name is refused here, before isKnownTimeZone is asked.
            if (name.empty()) return std::string("an empty name names no time zone");
            return isKnownTimeZone(name) ? std::string() : "unknown time zone '" + name + "'";
          },
          "ZONE"));
}

}  // namespace olvero
