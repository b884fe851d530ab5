#pragma once

#include <string>
#include <vector>

#include "host/Localization.h"
#include "platform/family/WidgetFamily.h"
#include "platform/layout/Geometry.h"
#include "platform/views/Color.h"

namespace olvero {

// One picture of the gallery: a widget drawn in one size and scheme.
struct GalleryPicture {
  WidgetFamily family = WidgetFamily::systemSmall;
  ColorScheme scheme = ColorScheme::light;
  std::string file;  // beside the page
  Size size;         // in points, as the page shows it
};

struct GalleryWidget {
  std::string displayName;  // as shown, already in the page's language
  std::string description;
  std::vector<GalleryPicture> pictures;
};

// "RemindersWidget-small-light.png".
std::string galleryPictureFile(const std::string& kind, WidgetFamily family, ColorScheme scheme);

// The gallery's index.html: a section per widget with its name and description, and for each
// scheme, light first, a row of its pictures in the order given, each shown at its size in
// points and labelled. The markup comes from GalleryPage.html, built into the tool. The page's
// own labels are in the language of `localization` (keys listed in GalleryTexts.h), and so is
// its direction.
std::string galleryPage(const std::vector<GalleryWidget>& widgets, bool placeholder,
                        const Localization& localization = {});

}  // namespace olvero
