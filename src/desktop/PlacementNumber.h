#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace olvero {

// A number of points as desktop.ini writes it: "100.5", with a full stop whatever the session's
// locale (the toolkit switches the host to the user's, where strtod and streams read "100,5"), so
// that a file written by a command reads the same in the host and on another machine.

// The number, or nothing when `text` is not one whole finite number ("1e999", "nan", "100,5").
std::optional<double> pointsFromText(std::string_view text);

// The shortest text that reads back as `value`: "200", "100.5".
std::string textFromPoints(double value);

}  // namespace olvero
