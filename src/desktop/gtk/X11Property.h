#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <vector>

namespace olvero {

struct XFreeData {
  void operator()(unsigned char* data) const { XFree(data); }
};

// A property of an X11 window as Xlib hands it over, freed with it.
struct X11Property {
  std::unique_ptr<unsigned char, XFreeData> data;
  unsigned long items = 0;
  int format = 0;  // bits per item; Xlib hands 32-bit items over as longs
};

// The property `property` of `window` when it is there, of `type`, and not empty; nothing when
// the window or the property is gone or has another type. The caller traps X errors for a window
// that may go.
std::optional<X11Property> readX11Property(Display* display, Window window, Atom property, Atom type);

// Its 32-bit items (windows, atoms); empty when there are none.
std::vector<unsigned long> readX11Longs(Display* display, Window window, Atom property, Atom type);

}  // namespace olvero
