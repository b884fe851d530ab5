#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace olvero {

// Adds --now (an RFC 3339 date-time, described by `nowHelp` before its range) and --time-zone
// (an IANA name) to `command`, both checked as they are parsed.
void addClockOptions(CLI::App& command, std::string& now, std::string& timeZone, const std::string& nowHelp);

}  // namespace olvero
