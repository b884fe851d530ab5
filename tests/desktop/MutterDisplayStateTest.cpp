/*
 * Checks mutterDisplayState, which turns mutter's display-configuration reply, a GVariant, into
 * three things: the monitors with their current modes, the logical monitors, and whether the
 * layout is logical. It gives nullopt for a reply of another shape or for no reply.
 */
#include <gtest/gtest.h>

#include "desktop/GlibHandles.h"
#include "desktop/MutterDisplayState.h"

namespace olvero {
namespace {

using Variant = GlibOwned<GVariant, g_variant_unref>;

Variant parsed(const char* text) {
  // g_variant_parse returns a floating reference; sinking it gives the GlibOwned wrapper the one
  // reference that it unrefs.
  return Variant(g_variant_ref_sink(g_variant_parse(nullptr, text, nullptr, nullptr, nullptr)));
}

// GNOME Shell 43's reply with two virtual monitors, the second at scale 2 in the physical layout
// and turned a quarter (transform 1), and a third monitor mirroring the first.
constexpr char kReply[] = R"((uint32 4,
  [(('Meta-0', 'MetaVendor', 'MetaVirtualMonitor', '0x00'),
    [('1280x720@60.000', 1280, 720, 60.0, 1.0, [1.0], {'is-current': <true>, 'is-preferred': <true>})],
    {'is-builtin': <false>, 'display-name': <'MetaVendor'>}),
   (('Meta-1', 'MetaVendor', 'MetaVirtualMonitor', '0x01'),
    [('2560x1440@60.000', 2560, 1440, 60.0, 1.0, [1.0, 2.0], {'is-preferred': <true>}),
     ('1920x1200@60.000', 1920, 1200, 60.0, 1.0, [1.0, 2.0], {'is-current': <true>})],
    {'is-builtin': <false>}),
   (('DP-1', 'DEL', 'DELL U2720Q', '7XK2M93'),
    [('1280x720@60.000', 1280, 720, 60.0, 1.0, [1.0], {'is-current': <true>})], @a{sv} {})],
  [(0, 0, 1.0, uint32 0, true, [('Meta-0', 'MetaVendor', 'MetaVirtualMonitor', '0x00'),
                                ('DP-1', 'DEL', 'DELL U2720Q', '7XK2M93')], @a{sv} {}),
   (1280, 0, 2.0, uint32 1, false, [('Meta-1', 'MetaVendor', 'MetaVirtualMonitor', '0x01')], @a{sv} {})],
  {'layout-mode': <uint32 2>, 'legacy-ui-scaling-factor': <1>}))";

TEST(MutterDisplayStateTest, ReadsMonitorsTheirCurrentModesAndTheLayout) {
  const Variant reply = parsed(kReply);
  ASSERT_TRUE(reply);
  // Meta-1's preferred mode is 2560x1440 but its current one is 1920x1200, and only the current
  // mode is kept. Layout-mode 2 reads as the physical layout.
  const MutterDisplayState expected{
      .monitors = {{"Meta-0", "MetaVendor", "MetaVirtualMonitor", "0x00", 1280, 720},
                   {"Meta-1", "MetaVendor", "MetaVirtualMonitor", "0x01", 1920, 1200},
                   {"DP-1", "DEL", "DELL U2720Q", "7XK2M93", 1280, 720}},
      .logicalMonitors = {{0, 0, 1.0, 0, true, {"Meta-0", "DP-1"}}, {1280, 0, 2.0, 1, false, {"Meta-1"}}},
      .logicalLayout = false};
  EXPECT_EQ(mutterDisplayState(reply.get()), expected);
}

TEST(MutterDisplayStateTest, TheLogicalLayoutAndRepliesOfAnotherShape) {
  // Layout-mode 1 marks the logical layout.
  const Variant logical =
      parsed("(uint32 1, @a((ssss)a(siiddada{sv})a{sv}) [], @a(iiduba(ssss)a{sv}) [], {'layout-mode': <uint32 1>})");
  ASSERT_TRUE(mutterDisplayState(logical.get()));
  EXPECT_TRUE(mutterDisplayState(logical.get())->logicalLayout);
  // An older mutter without the property: the physical layout, its only one then.
  const Variant unsaid = parsed("(uint32 1, @a((ssss)a(siiddada{sv})a{sv}) [], @a(iiduba(ssss)a{sv}) [], @a{sv} {})");
  // Without layout-mode the result equals a default state, so logicalLayout defaults to false.
  EXPECT_EQ(mutterDisplayState(unsaid.get()), MutterDisplayState{});
  const Variant other = parsed("(uint32 1, 'not a display configuration')");
  // A second member that is not the monitor array makes the whole reply rejected.
  EXPECT_EQ(mutterDisplayState(other.get()), std::nullopt);
  EXPECT_EQ(mutterDisplayState(nullptr), std::nullopt);
}

}  // namespace
}  // namespace olvero
