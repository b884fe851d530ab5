#pragma once

namespace olvero {

// Whether mutter lays monitors out in logical pixels (fractional scaling enabled) rather than in
// device pixels, its default. In the default layout the output sizes mutter gives Wayland clients
// (GDK's monitor geometry) count device pixels, while windows count points: the GNOME Shell
// extension's host turns them into points. Read from mutter's settings as it stands now.
bool mutterLaysOutLogicalPixels();

}  // namespace olvero
