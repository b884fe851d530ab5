/*
 * Picks how widget windows behave under an X11 window manager by looking up the manager's own name
 * in a small table, with keep-below as the default. It also gives each mode one sentence for the
 * doctor report.
 */
#include "desktop/X11WidgetMode.h"

#include <algorithm>
#include <array>
#include <utility>

namespace olvero {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // Only A–Z are folded, so any other byte, UTF-8 included, must match exactly. ranges::equal
  // fails on different lengths, so "i3" does not match "i3wm".
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// The window managers that need other than keep-below, by the name each gives itself.
constexpr std::array<std::pair<std::string_view, X11WidgetMode>, 2> kModes{{
    {"Fluxbox", X11WidgetMode::desktopLayer},
    {"i3", X11WidgetMode::unmanaged},
}};

}  // namespace

X11WidgetMode x11WidgetMode(std::optional<std::string_view> windowManager) {
  if (!windowManager) return X11WidgetMode::keptBelow;
  const auto known =
      std::ranges::find_if(kModes, [&](const auto& entry) { return sameName(entry.first, *windowManager); });
  // A name in neither entry, e.g. "Openbox", gets keptBelow, as does no name at all.
  return known == kModes.end() ? X11WidgetMode::keptBelow : known->second;
}

std::string_view describe(X11WidgetMode mode) {
  switch (mode) {
    case X11WidgetMode::keptBelow:
      return "desktop-type windows, sticky, kept below, out of the taskbar and pager, never focused";
    case X11WidgetMode::desktopLayer:
      return "desktop-type windows in its desktop layer, sticky, out of the taskbar and pager, never focused; not "
             "kept below, which would put them in the layer Show Desktop minimises";
    case X11WidgetMode::unmanaged:
      return "windows it does not manage (override-redirect), so never tiled, framed or focused, kept by the host "
             "at the bottom of the stack, under every other window, and shown on every workspace";
  }
  return "?";
}

}  // namespace olvero
