/*
 * Reads X11 window properties with XGetWindowProperty, keeping the returned buffer under a deleter
 * that calls XFree; readX11Longs narrows that to format-32 items and copies them out.
 */
#include "desktop/gtk/X11Property.h"

namespace olvero {

std::optional<X11Property> readX11Property(Display* display, Window window, Atom property, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* raw = nullptr;
  const int status =
      XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &items, &after, &raw);
  // Wrapped before the checks, so the buffer is freed on every return, the empty and mismatched
  // ones too.
  X11Property read{.data = std::unique_ptr<unsigned char, XFreeData>(raw), .items = items, .format = format};
  if (status != Success || actualType != type || items == 0 || !read.data) return std::nullopt;
  return read;
}

std::vector<unsigned long> readX11Longs(Display* display, Window window, Atom property, Atom type) {
  const std::optional<X11Property> read = readX11Property(display, window, property, type);
  if (!read || read->format != 32) return {};
  const auto* items = reinterpret_cast<const unsigned long*>(read->data.get());
  return {items, items + read->items};
}

}  // namespace olvero
