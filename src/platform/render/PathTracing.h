#pragma once

#include <cairo.h>

#include "platform/layout/ShapePath.h"

namespace olvero {

// Adds `path` to the context's current path.
void tracePath(cairo_t* context, const Path& path);

}  // namespace olvero
