/*
 * Keeps the host's widget windows just above other programs' desktop windows. widgetRestacks turns
 * the bottom-to-top stacking list into moves, widgetWindowTypes picks the window types by the
 * window manager's name, and RestackGuard limits how often restacks are answered.
 */
#include "desktop/DesktopStacking.h"

namespace olvero {

const char* toString(RestackMethod method) {
  switch (method) {
    case RestackMethod::restackWindow: return "_NET_RESTACK_WINDOW";
    case RestackMethod::raiseWithUserTime: return "raise with the current user time";
  }
  return "?";
}

std::vector<std::string> widgetWindowTypes(std::string_view windowManager) {
  // muffin names itself "Mutter (Muffin)"; mutter alone ("GNOME Shell") keeps the desktop type.
  if (windowManager.find("Muffin") != std::string_view::npos) return {"_NET_WM_WINDOW_TYPE_DOCK"};
  return {"_NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_WINDOW_TYPE_NORMAL"};
}

std::vector<RestackMove> widgetRestacks(std::span<const StackedWindow> stacking) {
  std::optional<std::size_t> topDesktop;
  for (std::size_t index = 0; index < stacking.size(); ++index) {
    if (stacking[index].desktop && !stacking[index].ours) topDesktop = index;
  }
  std::vector<RestackMove> moves;
  if (!topDesktop) return moves;
  std::uint64_t sibling = stacking[*topDesktop].id;
  // Example: for [ours A, desktop D, ours B], topDesktop is 1, so only A moves, above D; B already
  // stands higher. Passing each moved widget on as the next sibling keeps the widgets in their
  // order.
  for (std::size_t index = 0; index < *topDesktop; ++index) {
    if (!stacking[index].ours) continue;
    moves.push_back({stacking[index].id, sibling});
    sibling = stacking[index].id;
  }
  return moves;
}

bool RestackGuard::allow(std::uint32_t serverTime) {
  // The server's time wraps every 49 days: unsigned difference.
  if (!spanStart_ || serverTime - *spanStart_ >= kRapidSpanMilliseconds) {
    spanStart_ = serverTime;
    count_ = 0;
  }
  // After four restacks in one span, every request is refused until a server time 1000 ms past the
  // span's start opens a new span.
  if (count_ >= kRapidRestacks) return false;
  ++count_;
  return true;
}

}  // namespace olvero
