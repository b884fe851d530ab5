/*
 * Checks mutterMonitorNames, which pairs each monitor the toolkit reports with the mutter monitor
 * it shows. The result is in toolkit order: a connector, an identity and a primary flag, or none.
 * Natively the toolkit's connector name finds the monitor. Under XWayland the toolkit's names are
 * its own, so the toolkit area is compared with each logical monitor's position and size. That
 * size depends on the layout mode, the scales and the transform.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/MutterMonitorNames.h"

namespace olvero {
namespace {

using Logical = MutterDisplayState::LogicalMonitor;

// A Dell (2560x1440) on DP-1 and an LG (1920x1080) on HDMI-1, DP-1 the primary.
MutterDisplayState twoMonitors(std::vector<Logical> layout, bool logicalLayout) {
  // DP-1's mode is 2560x1440 and HDMI-1's is 1920x1080; the layout passed in decides where each
  // sits and at what scale.
  return {.monitors = {{"DP-1", "DEL", "DELL U2720Q", "7XK2M93", 2560, 1440},
                       {"HDMI-1", "GSM", "LG HDR 4K", "0x0001e240", 1920, 1080}},
          .logicalMonitors = std::move(layout),
          .logicalLayout = logicalLayout};
}

ToolkitMonitor toolkit(const char* connector, double x, double y, double width, double height, int scale = 1) {
  // scale is the toolkit's own integer drawing scale, 1 unless a case gives another.
  return {.connector = connector, .area = {{x, y}, {width, height}}, .scale = scale};
}

TEST(MutterMonitorNamesTest, EachToolkitMonitorIsMutterMonitorOfItsConnectorElseOfItsArea) {
  struct Case {
    const char* name;
    ToolkitDisplay display;
    MutterDisplayState state;
    std::vector<ToolkitMonitor> monitors;
    std::vector<std::string> expected;  // the connectors mutter names; "": none of its monitors
  };
  const Logical dell{0, 0, 1.0, 0, true, {"DP-1"}};
  const Logical dellAt2{0, 0, 2.0, 0, true, {"DP-1"}};
  // In the physical layout a logical monitor's size is its mode, and under XWayland the toolkit
  // area times its scale is compared: 1280x720 at 2 is 2560x1440, which is DP-1. With a 1367-pixel
  // mode, 683 x 2 = 1366 still matches. The logical layout divides the mode by the scale: 2560 /
  // 1.5 = 1706.67, rounded to 1707. Natively the toolkit area is compared unscaled, so the monitor
  // at x 1280 matches nothing.
  const Case cases[] = {
      {"natively the connectors name them, wherever the toolkit has them",
       ToolkitDisplay::wayland,
       twoMonitors({dell, {2560, 0, 1.0, 0, false, {"HDMI-1"}}}, false),
       {toolkit("HDMI-1", 0, 0, 10, 10), toolkit("DP-1", 0, 0, 10, 10)},
       {"HDMI-1", "DP-1"}},
      {"XWayland at scale 1",
       ToolkitDisplay::x11,
       twoMonitors({dell, {2560, 0, 1.0, 0, false, {"HDMI-1"}}}, false),
       {toolkit("XWAYLAND1", 2560, 0, 1920, 1080), toolkit("XWAYLAND0", 0, 0, 2560, 1440)},
       {"HDMI-1", "DP-1"}},
      {"XWayland in the physical layout, the toolkit drawing at 2: its pixels are two of the layout's",
       ToolkitDisplay::x11,
       twoMonitors({dellAt2, {2560, 0, 1.0, 0, false, {"HDMI-1"}}}, false),
       {toolkit("XWAYLAND0", 0, 0, 1280, 720, 2), toolkit("XWAYLAND1", 1280, 0, 960, 540, 2)},
       {"DP-1", "HDMI-1"}},
      {"the toolkit at 2 drops the odd pixel of a 1366-pixel monitor's half",
       ToolkitDisplay::x11,
       MutterDisplayState{.monitors = {{"eDP-1", "AUO", "0x243d", "0x00000000", 1920, 1080},
                                       {"HDMI-1", "GSM", "LG", "0x00000000", 1367, 768}},
                          .logicalMonitors = {{0, 0, 2.0, 0, true, {"eDP-1"}}, {1920, 0, 1.0, 0, false, {"HDMI-1"}}},
                          .logicalLayout = false},
       {toolkit("XWAYLAND0", 0, 0, 960, 540, 2), toolkit("XWAYLAND1", 960, 0, 683, 384, 2)},
       {"eDP-1", "HDMI-1"}},
      {"the logical layout divides a monitor's mode by its scale",
       ToolkitDisplay::x11,
       twoMonitors({dellAt2, {1280, 0, 1.0, 0, false, {"HDMI-1"}}}, true),
       {toolkit("XWAYLAND0", 0, 0, 1280, 720), toolkit("XWAYLAND1", 1280, 0, 1920, 1080)},
       {"DP-1", "HDMI-1"}},
      {"a fractional scale's logical size is rounded",
       ToolkitDisplay::x11,
       twoMonitors({{0, 0, 1.5, 0, true, {"DP-1"}}, {1707, 0, 1.0, 0, false, {"HDMI-1"}}}, true),
       {toolkit("XWAYLAND0", 0, 0, 1707, 960), toolkit("XWAYLAND1", 1707, 0, 1920, 1080)},
       {"DP-1", "HDMI-1"}},
      {"the physical layout ignores the scale natively as xdg-output does",
       ToolkitDisplay::wayland,
       twoMonitors({dellAt2, {2560, 0, 1.0, 0, false, {"HDMI-1"}}}, false),
       {toolkit("", 0, 0, 2560, 1440, 2), toolkit("", 1280, 0, 1920, 1080)},
       {"DP-1", ""}},
      {"a quarter turn swaps width and height",
       ToolkitDisplay::x11,
       twoMonitors(
           {
               dell,
               {2560, 0, 1.0, 1, false, {"HDMI-1"}},
           },
           false),
       {toolkit("XWAYLAND0", 0, 0, 2560, 1440), toolkit("XWAYLAND1", 2560, 0, 1920, 1080),
        toolkit("XWAYLAND2", 2560, 0, 1080, 1920)},
       {"DP-1", "", "HDMI-1"}},
      {"mirrored monitors share an area: taken in mutter's order, a known connector first",
       ToolkitDisplay::x11,
       MutterDisplayState{.monitors = {{"DP-1", "DEL", "A", "1", 1920, 1080},
                                       {"DP-2", "DEL", "A", "2", 1920, 1080},
                                       {"DP-3", "DEL", "A", "3", 1920, 1080}},
                          .logicalMonitors = {{0, 0, 1.0, 0, true, {"DP-1", "DP-2", "DP-3"}}},
                          .logicalLayout = false},
       {toolkit("XWAYLAND0", 0, 0, 1920, 1080), toolkit("DP-1", 0, 0, 1920, 1080),
        toolkit("XWAYLAND2", 0, 0, 1920, 1080), toolkit("XWAYLAND3", 0, 0, 1920, 1080)},
       {"DP-2", "DP-1", "DP-3", ""}},
      {"a state older than the toolkit's monitors names those it does not know by nothing",
       ToolkitDisplay::x11,
       twoMonitors({dell}, false),
       {toolkit("XWAYLAND0", 0, 0, 2560, 1440), toolkit("XWAYLAND1", 2560, 0, 1920, 1080)},
       {"DP-1", ""}},
  };
  // In the mirrored case, the toolkit monitor named DP-1 gets DP-1 first. Area matching then hands
  // out DP-2 and DP-3 in mutter's order, and the fourth gets none. In the quarter-turn case,
  // transform 1 makes HDMI-1 1080x1920, so only the third toolkit monitor matches it.
  for (const Case& c : cases) {
    const auto names = mutterMonitorNames(c.monitors, c.display, c.state);
    std::vector<std::string> connectors;
    connectors.reserve(names.size());
    // A toolkit monitor with no mutter monitor shows as the empty string, as the table expects.
    for (const auto& name : names) connectors.push_back(name ? name->connector : "");
    EXPECT_EQ(connectors, c.expected) << c.name;
  }
}

TEST(MutterMonitorNamesTest, IdentityAndPrimaryAreMutters) {
  // Meta-1, the second logical monitor, is the primary, so the flag follows mutter's layout and
  // not toolkit order.
  const MutterDisplayState state{.monitors = {{"Meta-0", "MetaVendor", "MetaVirtualMonitor", "0x00", 1280, 720},
                                              {"Meta-1", "MetaVendor", "MetaVirtualMonitor", "0x01", 1024, 768},
                                              {"DP-1", "unknown", "unknown", "unknown", 800, 600}},
                                 .logicalMonitors = {{0, 0, 1.0, 0, false, {"Meta-0"}},
                                                     {1280, 0, 1.0, 0, true, {"Meta-1"}},
                                                     {2304, 0, 1.0, 0, false, {"DP-1"}}},
                                 .logicalLayout = false};
  const std::vector<ToolkitMonitor> monitors = {toolkit("XWAYLAND0", 0, 0, 1280, 720),
                                                toolkit("XWAYLAND1", 1280, 0, 1024, 768),
                                                toolkit("XWAYLAND2", 2304, 0, 800, 600)};
  // Each identity is what mutterMonitorIdentity makes of the three parts, which is empty for
  // DP-1's "unknown" ones.
  const std::vector<std::optional<MonitorName>> expected = {
      MonitorName{"Meta-0", "MetaVendor MetaVirtualMonitor 0x00", false},
      MonitorName{"Meta-1", "MetaVendor MetaVirtualMonitor 0x01", true},
      MonitorName{"DP-1", "", false},  // no EDID: only its connector names it
  };
  EXPECT_EQ(mutterMonitorNames(monitors, ToolkitDisplay::x11, state), expected);
}

}  // namespace
}  // namespace olvero
