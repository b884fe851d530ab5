#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "desktop/X11WidgetMode.h"

namespace olvero {
namespace {

TEST(X11WidgetModeTest, EachWindowManagerByTheNameItGivesItself) {
  struct Case {
    std::optional<std::string_view> windowManager;
    X11WidgetMode expected;
  };
  const Case cases[] = {
      {"Openbox", X11WidgetMode::keptBelow},
      {"Fluxbox", X11WidgetMode::desktopLayer},
      {"fluxbox", X11WidgetMode::desktopLayer},
      {"i3", X11WidgetMode::unmanaged},
      {"I3", X11WidgetMode::unmanaged},
      // Names that only begin or end like a known one are other window managers.
      {"i3-alike", X11WidgetMode::keptBelow},
      {"Fluxbox2", X11WidgetMode::keptBelow},
      {"Xfwm4", X11WidgetMode::keptBelow},
      {"Metacity (Marco)", X11WidgetMode::keptBelow},
      {"IceWM 3.3.1 (Linux 6.1.0/x86_64)", X11WidgetMode::keptBelow},
      {"", X11WidgetMode::keptBelow},
      // No window manager, or one that does not name itself.
      {std::nullopt, X11WidgetMode::keptBelow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowManager ? std::string(*c.windowManager) : "(none)");
    EXPECT_EQ(x11WidgetMode(c.windowManager), c.expected) << toString(x11WidgetMode(c.windowManager));
  }
}

}  // namespace
}  // namespace olvero
