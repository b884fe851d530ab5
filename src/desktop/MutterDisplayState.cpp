/*
 * Turns a reply to GetCurrentState into a MutterDisplayState. The reply's whole type is checked
 * once, which makes the fixed child indexes read below valid. The monitors array at index 1 and
 * the logical monitors array at index 2 are walked, and the layout mode is looked up in the
 * properties at index 3. Each child taken out is held in an OwnedVariant, so its reference is
 * dropped at the end of its statement or scope.
 */
#include "desktop/MutterDisplayState.h"

#include "desktop/GlibHandles.h"

namespace olvero {
namespace {

constexpr char kReplyType[] = "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})";
constexpr guint32 kLogicalLayoutMode = 1;  // META_LOGICAL_MONITOR_LAYOUT_MODE_LOGICAL

OwnedVariant child(GVariant* container, gsize index) {
  return OwnedVariant(g_variant_get_child_value(container, index));
}

// The child is dropped at the end of the full expression; the std::string copies the text before
// that.
std::string text(GVariant* tuple, gsize index) { return g_variant_get_string(child(tuple, index).get(), nullptr); }

// An entry is (ssss) then a(siiddada{sv}). Width and height come from the mode whose properties
// hold a true "is-current". They stay 0 when no mode is current, and the last such mode wins if
// several are.
MutterDisplayState::Monitor monitorOf(GVariant* entry) {
  const OwnedVariant spec = child(entry, 0);
  MutterDisplayState::Monitor monitor{.connector = text(spec.get(), 0),
                                      .vendor = text(spec.get(), 1),
                                      .product = text(spec.get(), 2),
                                      .serial = text(spec.get(), 3)};
  const OwnedVariant modes = child(entry, 1);
  for (gsize i = 0; i < g_variant_n_children(modes.get()); ++i) {
    const OwnedVariant mode = child(modes.get(), i);
    const OwnedVariant properties = child(mode.get(), 6);
    gboolean current = FALSE;
    if (g_variant_lookup(properties.get(), "is-current", "b", &current) && current) {
      monitor.width = g_variant_get_int32(child(mode.get(), 1).get());
      monitor.height = g_variant_get_int32(child(mode.get(), 2).get());
    }
  }
  return monitor;
}

// An entry is (iiduba(ssss)a{sv}): x, y, scale, transform and primary, then its monitors' specs.
// Only the connector at index 0 of each spec is kept.
MutterDisplayState::LogicalMonitor logicalMonitorOf(GVariant* entry) {
  MutterDisplayState::LogicalMonitor logical{.x = g_variant_get_int32(child(entry, 0).get()),
                                             .y = g_variant_get_int32(child(entry, 1).get()),
                                             .scale = g_variant_get_double(child(entry, 2).get()),
                                             .transform = g_variant_get_uint32(child(entry, 3).get()),
                                             .primary = g_variant_get_boolean(child(entry, 4).get()) != FALSE,
                                             .connectors = {}};
  const OwnedVariant specs = child(entry, 5);
  for (gsize i = 0; i < g_variant_n_children(specs.get()); ++i) {
    logical.connectors.push_back(text(child(specs.get(), i).get(), 0));
  }
  return logical;
}

}  // namespace

std::optional<MutterDisplayState> mutterDisplayState(GVariant* reply) {
  // A null reply or one of any other signature gives nothing rather than reading children at the
  // wrong indexes.
  if (!reply || !g_variant_is_of_type(reply, G_VARIANT_TYPE(kReplyType))) return std::nullopt;
  MutterDisplayState state;
  const OwnedVariant monitors = child(reply, 1);
  for (gsize i = 0; i < g_variant_n_children(monitors.get()); ++i) {
    state.monitors.push_back(monitorOf(child(monitors.get(), i).get()));
  }
  const OwnedVariant logical = child(reply, 2);
  for (gsize i = 0; i < g_variant_n_children(logical.get()); ++i) {
    state.logicalMonitors.push_back(logicalMonitorOf(child(logical.get(), i).get()));
  }
  const OwnedVariant properties = child(reply, 3);
  guint32 mode = 0;
  // A missing "layout-mode" key, or any value but 1, counts as the physical layout.
  state.logicalLayout = g_variant_lookup(properties.get(), "layout-mode", "u", &mode) && mode == kLogicalLayoutMode;
  return state;
}

}  // namespace olvero
