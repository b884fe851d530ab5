#pragma once

#include <string_view>

namespace olvero {

// Why the host last replaced what a widget shows: it started; the provider's reload date came;
// the next entry of the timeline came; the companion changed the widget's document; someone
// asked (`reload`, the time zone changed); the widget was placed anew in another size.
enum class ReloadReason { start, policy, entry, store, request, placement };

constexpr std::string_view toString(ReloadReason reason) {
  switch (reason) {
    case ReloadReason::start: return "start";
    case ReloadReason::policy: return "policy";
    case ReloadReason::entry: return "entry";
    case ReloadReason::store: return "store";
    case ReloadReason::request: return "request";
    case ReloadReason::placement: return "placement";
  }
  return "start";
}

}  // namespace olvero
