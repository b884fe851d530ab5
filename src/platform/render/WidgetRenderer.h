#pragma once

#include "platform/render/ImageFormat.h"
#include "platform/render/WidgetPicture.h"
#include "platform/views/EnvironmentValues.h"
#include "platform/views/LocalizationTable.h"
#include "platform/views/View.h"

namespace olvero {

struct RenderOptions {
  double scale = 2;  // device pixels per point (1.5 for a fractional monitor); an SVG is drawn in points at any scale
  ImageFormat format = ImageFormat::png;
  LocalizationTable localization;  // the extension ships none: every key shows as written
};

// A widget's whole tree drawn as the host draws it, for the family and colour scheme of
// `environment`: the rounded canvas of the family's size, transparent outside its corners;
// the container background over all of it; the tree inside the content margins; nothing
// drawn outside the canvas. Returns the image file's bytes and the canvas size; the same tree
// and options give the same bytes. Throws RenderError when Cairo, Pango or libpng fail.
WidgetPicture renderWidget(const View& view, const EnvironmentValues& environment, const RenderOptions& options);

}  // namespace olvero
