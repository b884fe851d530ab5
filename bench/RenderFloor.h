#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <string>

namespace olvero::renderfloor {

// The floor the renderer is measured against: the large suggestions widget with the sample
// entry, light scheme, drawn straight onto a Cairo surface with Pango at positions written
// down by hand, with no view tree and no layout; then written with libpng at zlib level 1.

// Text set-up done once per process, as in the renderer: a font map and an unhinted context.
PangoContext* floorTextContext();

// The widget at `scale` pixels per point on a new ARGB32 surface the caller destroys.
cairo_surface_t* drawFloorWidget(PangoContext* context, double scale);

// `surface` as a PNG file's bytes: 8-bit RGBA, straight alpha, zlib level 1, rows unfiltered.
std::string encodeFloorPng(cairo_surface_t* surface);

}  // namespace olvero::renderfloor
