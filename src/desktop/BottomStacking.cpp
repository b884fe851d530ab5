/*
 * Judges one restack event against the window kept at the bottom.
 */
#include "desktop/BottomStacking.h"

namespace olvero {

bool leavesWindowUnder(Restack restack, unsigned long kept, const std::function<bool(unsigned long)>& isOwn) {
  const bool ownOrNone = restack.above == 0 || restack.above == kept || isOwn(restack.above);
  // The kept window moved above a foreign window, so that window is now under it.
  if (restack.window == kept) return !ownOrNone;
  if (isOwn(restack.window)) return false;
  return ownOrNone;
}

}  // namespace olvero
