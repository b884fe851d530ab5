#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace olvero {

// The widgets' place in an X11 session's stacking order. Window managers keep desktop-type
// windows in one bottom layer, the widgets' and the file manager's (the icons and wallpaper)
// alike, and raise a desktop window there when it is clicked or focused: the widgets would stay
// under it. The host puts them back just above it, and nothing higher: every other window stays
// above them.

// One managed window, as the session's stacking list has it.
struct StackedWindow {
  std::uint64_t id = 0;
  bool ours = false;     // one of the host's widgets
  bool desktop = false;  // another program's window of the desktop type
  bool operator==(const StackedWindow&) const = default;
};

// Put `window` just above `sibling`.
struct RestackMove {
  std::uint64_t window = 0;
  std::uint64_t sibling = 0;
  bool operator==(const RestackMove&) const = default;
};

// How a window is moved above another, as the window manager allows.
enum class RestackMethod {
  restackWindow,      // the _NET_RESTACK_WINDOW request, as a pager would (Openbox, IceWM, muffin)
  raiseWithUserTime,  // a raise after the window's user time is set to now, which a window
                      // manager preventing focus stealing (marco) honours where it refuses a plain one
};
const char* toString(RestackMethod method);

// What puts the widgets back, given the stacking order from bottom to top: each widget that
// stands below the topmost desktop window of another program goes just above it, in the order
// they stood, the first above that window and each next one above the one before. Nothing when
// every widget already stands above every other desktop window, which is also what a restack of
// the host's own brings: it ends there.
std::vector<RestackMove> widgetRestacks(std::span<const StackedWindow> stacking);

// The window types of a widget's window (the _NET_WM_WINDOW_TYPE_ names, in order of preference)
// under the window manager named `windowManager` (its _NET_WM_NAME; empty when none names
// itself). Window managers use the first type they know:
// - everywhere, the desktop type: on every workspace, through "show desktop", below all other
//   windows; then the normal type, which is how nemo-desktop (through GDK, which reads a list of
//   more than one type as a normal window) sees the widgets, so that it still draws its icons;
// - muffin matches no press on a desktop-type window to a window and drops it while another
//   window has the focus: there a dock, which kept below it puts in its bottom layer (above the
//   desktop windows, below all others), leaves through "show desktop", and lets take clicks.
std::vector<std::string> widgetWindowTypes(std::string_view windowManager);

// The guard against a program that raises its desktop window each time it is not on top, which
// would answer every restack with another: at most `kRapidRestacks` restacks within
// `kRapidSpan` of the X server's time; after that none until the span has passed, when the next
// change of the stacking order is answered again. A click on the desktop is a user's act,
// never that rapid.
class RestackGuard {
 public:
  static constexpr int kRapidRestacks = 4;
  static constexpr std::uint32_t kRapidSpanMilliseconds = 1000;

  // Whether a restack may be made at `serverTime` (milliseconds, as X events carry it); counts
  // it when it may.
  bool allow(std::uint32_t serverTime);

 private:
  std::optional<std::uint32_t> spanStart_;
  int count_ = 0;
};

}  // namespace olvero
