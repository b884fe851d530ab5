#pragma once

#include <string>

#include "platform/layout/Geometry.h"

namespace olvero {

// A widget drawn as an image file: the file's bytes, and the widget's size in points, at which
// a page shows it (a PNG holds `scale` device pixels per point).
struct WidgetPicture {
  std::string bytes;
  Size size;
};

}  // namespace olvero
