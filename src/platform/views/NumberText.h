#pragma once

#include <string>

namespace olvero {

// A number of a view tree as the printers write it: whole numbers without a fraction ("6",
// not "6.0" or "6e+00"), others in the shortest form that reads back to the same double
// ("0.3"), infinity as "infinity".
std::string numberText(double value);

// Whether `value` prints as a whole number: finite, without a fraction, and small enough
// that every whole number around it is a distinct double.
bool isWholeNumber(double value);

}  // namespace olvero
