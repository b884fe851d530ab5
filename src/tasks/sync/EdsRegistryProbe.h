#pragma once

namespace olvero {

// Whether the session bus offers Evolution Data Server's registry of sources, running or
// activatable (it starts when it is first asked).
bool sessionBusOffersEdsRegistry();

}  // namespace olvero
