/*
 * Maps each symbol the widgets use to the platform's name and back, and gives the square it is
 * drawn in beside text of a given font.
 */
#include "platform/layout/SystemSymbol.h"

namespace olvero {
namespace {

// Lookup by name scans only this list.
constexpr SystemSymbol kAllSymbols[] = {SystemSymbol::bellFill, SystemSymbol::clock, SystemSymbol::checkmarkCircle,
                                        SystemSymbol::sparkle, SystemSymbol::sparkles};

// Side of a symbol's square in ems of its font.
constexpr double kSymbolEms = 1.15;

}  // namespace

std::string_view toString(SystemSymbol symbol) {
  switch (symbol) {
    case SystemSymbol::bellFill: return "bell.fill";
    case SystemSymbol::clock: return "clock";
    case SystemSymbol::checkmarkCircle: return "checkmark.circle";
    case SystemSymbol::sparkle: return "sparkle";
    case SystemSymbol::sparkles: return "sparkles";
  }
  // Reached only for a value outside the enumeration.
  return "";
}

// Compares names exactly, so case matters; an unknown name gives no symbol.
std::optional<SystemSymbol> systemSymbolNamed(std::string_view name) {
  for (const SystemSymbol symbol : kAllSymbols) {
    if (toString(symbol) == name) return symbol;
  }
  return std::nullopt;
}

// A 20-point font gives a 23 × 23 square.
Size symbolSize(const Font& font) { return {font.size * kSymbolEms, font.size * kSymbolEms}; }

}  // namespace olvero
