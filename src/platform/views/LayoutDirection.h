#pragma once

#include <string_view>

#include "platform/locale/Locale.h"

namespace olvero {

// Which way the views run: in a right-to-left layout stacks start from the right, and leading
// and trailing are the right and left edges.
enum class LayoutDirection { leftToRight, rightToLeft };
std::string_view toString(LayoutDirection direction);

// The layout direction of a user interface in `locale`'s language.
LayoutDirection layoutDirection(const Locale& locale);

}  // namespace olvero
