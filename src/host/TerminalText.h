#pragma once

#include <string>
#include <string_view>

namespace olvero {

// `text` made safe to print on a terminal: control characters (C0, DEL and C1) and bytes that
// are not UTF-8 are written as escapes ("\n", "\x1B", "\u009B", "\xFF"), so that an argument
// echoed in a message can neither colour the terminal nor break the message's one line.
std::string escapedForTerminal(std::string_view text);

}  // namespace olvero
