#pragma once

#include <span>
#include <string>
#include <string_view>

namespace olvero {

// `format` with its directives replaced by `arguments`, already written out as text, the way
// the platform's string formatting fills in integers: "%%" is a percent sign; "%d", "%i",
// "%ld", "%lld" and "%@" take the next argument; "%2$lld" takes the second one, so a
// translation may put the values in another order. A directive that is not one of these, or
// that has no argument left, stays in the text as written.
std::string formatString(std::string_view format, std::span<const std::string> arguments);

}  // namespace olvero
