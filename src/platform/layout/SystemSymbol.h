#pragma once

#include <optional>
#include <string_view>

#include "platform/layout/Geometry.h"
#include "platform/views/Font.h"

namespace olvero {

// The platform's symbol images that the widgets name. Our renderer draws each of them
// itself; any other name is an image of no size that draws nothing, as on the platform.
enum class SystemSymbol { bellFill, clock, checkmarkCircle, sparkle, sparkles };

// The platform's name: "bell.fill", "checkmark.circle", ...
std::string_view toString(SystemSymbol symbol);
std::optional<SystemSymbol> systemSymbolNamed(std::string_view name);

// A symbol sits in a square a little larger than its font's size, as the platform's symbols
// at their medium scale do beside text of that size.
Size symbolSize(const Font& font);

}  // namespace olvero
