#pragma once

#include <optional>
#include <string>

#include "platform/views/View.h"

namespace olvero {

// The link the host opens when the widget is clicked: the first `widgetURL` in the tree, the
// root's own modifiers first, then its children in order.
std::optional<std::string> widgetLink(const View& view);

}  // namespace olvero
