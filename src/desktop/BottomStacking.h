#pragma once

#include <functional>

namespace olvero {

// A change of the root window's stack as the X server reports it to a client that watches the
// root's children: `window` now stands directly above `above`, or at the bottom when `above` is
// 0. A window restacked (ConfigureNotify) and one circulated to the bottom (CirculateNotify,
// PlaceOnBottom) both say so; a window made or reparented onto the root goes on top and says
// nothing of the bottom.
struct Restack {
  unsigned long window = 0;
  unsigned long above = 0;
};

// Whether, after `restack`, a window of another program may stand under `kept`, a window the host
// keeps at the bottom of the stack, so that `kept` must be lowered again. `isOwn` says whether a
// window is one of the host's own, which may stand under `kept` (two widgets each kept at the
// bottom stand one above the other).
//
// Each answer needs only the one event: while `kept` is at the bottom, the only way another
// program's window gets under it is a restack to the bottom, or to just above a window of the
// host's. Lowering `kept` reports it at the bottom, which asks for nothing more.
bool leavesWindowUnder(Restack restack, unsigned long kept, const std::function<bool(unsigned long)>& isOwn);

}  // namespace olvero
