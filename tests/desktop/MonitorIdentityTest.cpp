/*
 * Checks how a monitor's identity string is built from its make, model and serial, or from what
 * mutter reports, and how placeWidgets uses it to choose a placement's monitor. The identity lets
 * a saved placement follow its monitor when connectors are swapped. A connector name still works,
 * and when a name matches no single monitor the placement goes to the primary.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desktop/DesktopPlacement.h"
#include "desktop/MonitorIdentity.h"

namespace olvero {
namespace {

TEST(MonitorIdentityTest, MakeModelAndSerialWhereOffered) {
  struct Case {
    const char* make;
    const char* model;
    const char* serial;
    const char* expected;
  };
  // Each part is trimmed and the non-empty ones are joined by one space. A serial counts only
  // beside a make or a model, so a serial alone gives the empty identity.
  const std::vector<Case> cases = {
      {"Dell", "U2720Q", "7XK2M93", "Dell U2720Q 7XK2M93"},
      {"Dell", "U2720Q", "", "Dell U2720Q"},
      {" Dell ", "U2720Q ", "  ", "Dell U2720Q"},
      {"", "U2720Q", "7XK2M93", "U2720Q 7XK2M93"},
      {"", "", "7XK2M93", ""},
      {"Dell", "", "", "Dell"},  // only a make: still a name
      {"Dell", "", "7XK2M93", "Dell 7XK2M93"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(monitorIdentity(c.make, c.model, c.serial), c.expected) << c.make << "|" << c.model << "|" << c.serial;
  }
}

TEST(MonitorIdentityTest, WhatMutterSaysWithoutAnEdid) {
  struct Case {
    const char* vendor;
    const char* product;
    const char* serial;
    const char* expected;
  };
  // mutter's "unknown" placeholders give the empty identity. Otherwise the parts are joined, and
  // the hex serial's letters come out upper case after the 0x.
  const std::vector<Case> cases = {
      {"unknown", "unknown", "unknown", ""},  // no EDID: the connector names it
      {"MetaVendor", "MetaVirtualMonitor", "0x01", "MetaVendor MetaVirtualMonitor 0x01"},  // a virtual monitor
      {"MetaVendor", "Virtual remote monitor", "0x0000000a", "MetaVendor Virtual remote monitor 0x0000000A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mutterMonitorIdentity(c.vendor, c.product, c.serial), c.expected) << c.vendor << "|" << c.product;
  }
}

TEST(MonitorIdentityTest, APlacementFollowsItsMonitorToAnotherConnector) {
  // The same two monitors after a reboot that swapped their connectors.
  const std::vector<Monitor> monitors = {
      {"DP-2", {{0, 0}, {1920, 1080}}, true, "Dell U2720Q 7XK2M93"},
      {"DP-1", {{1920, 0}, {2560, 1440}}, false, "LG 27UK850 0042"},
  };
  struct Case {
    const char* named;
    const char* expected;
  };
  // An identity must match in full. A monitor of the same model with another serial matches
  // nothing and falls back to DP-2, the primary, as does a connector that is no longer present.
  const std::vector<Case> cases = {
      {"LG 27UK850 0042", "DP-1"}, {"Dell U2720Q 7XK2M93", "DP-2"}, {"DP-1", "DP-1"},  // a connector name still works
      {"LG 27UK850 9999", "DP-2"},  // another LG: not this one, so the primary
      {"HDMI-1", "DP-2"},           // gone: the primary
  };
  for (const Case& c : cases) {
    const std::vector<PlacementRequest> requests = {{.name = "w",
                                                     .kind = "RemindersWidget",
                                                     .family = WidgetFamily::systemSmall,
                                                     .monitor = std::string(c.named),
                                                     .position = Point{0, 0}}};
    const auto placed = placeWidgets(requests, monitors);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].monitor, c.expected) << c.named;
  }
}

TEST(MonitorIdentityTest, AnIdentityTwoMonitorsShareNamesNeither) {
  // Both monitors report one identity, so it cannot tell them apart. Naming it gives the primary,
  // HEADLESS-1, while the connector name still picks HEADLESS-2.
  const std::vector<Monitor> monitors = {
      {"HEADLESS-1", {{0, 0}, {1280, 800}}, true, "headless headless"},
      {"HEADLESS-2", {{1280, 0}, {1280, 800}}, false, "headless headless"},
  };
  for (const char* named : {"headless headless", "HEADLESS-2"}) {
    const std::vector<PlacementRequest> requests = {{.name = "w",
                                                     .kind = "RemindersWidget",
                                                     .family = WidgetFamily::systemSmall,
                                                     .monitor = std::string(named),
                                                     .position = Point{0, 0}}};
    const auto placed = placeWidgets(requests, monitors);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].monitor, std::string_view(named) == "HEADLESS-2" ? "HEADLESS-2" : "HEADLESS-1") << named;
  }
}

}  // namespace
}  // namespace olvero
