/*
 * Renders the reminders widget at medium size, one pixel per point, twice: once in English, left
 * to right, and once in Arabic, right to left, with the shipped Arabic catalog. Both times it
 * finds the bell's orange pixels in the header band. bellPixels builds the view from a fixed
 * two-reminder entry, renders it to PNG and counts the orange pixels in rows 12 to 35, keeping
 * their leftmost and rightmost columns. The test then checks which side each bell sits on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "extension/RemindersWidget.h"
#include "platform/render/WidgetRenderer.h"
#include "reminders/RemindersEntry.h"
#include "support/PngPixels.h"
#include "support/ShippedCatalog.h"

namespace olvero {
namespace {

using testing::PngPixels;
using testing::shippedCatalog;

const RemindersEntry kReminders{
    .date = {},
    .reminders = {{.id = "1", .title = "Water the plants", .reminderTime = "9:00 AM"},
                  {.id = "2", .title = "Call Sam", .isCompleted = true}},
    .total = 5,
    .isPlaceholder = false,
};

// The orange of the bell, in the header row of a medium widget drawn at one pixel per point.
struct OrangeExtent {
  int count = 0;
  int minX = 0;
  int maxX = 0;
};
OrangeExtent bellPixels(const EnvironmentValues& environment, const LocalizationTable& table) {
  const View view = RemindersWidget{}.body().content(AnyEntry(kReminders), environment);
  const PngPixels png(
      renderWidget(view, environment, {.scale = 1, .format = ImageFormat::png, .localization = table}).bytes);
  // minX starts at the image width so that the first orange pixel lowers it. With no orange pixel,
  // count stays 0, and the count assertions catch that.
  OrangeExtent extent{0, png.width(), 0};
  for (int y = 12; y < 36; ++y) {
    for (int x = 0; x < png.width(); ++x) {
      const testing::Rgba pixel = png.at(x, y);
      // Orange here means red above 200, green between 100 and 190, and blue under 80.
      if (pixel.red > 200 && pixel.green > 100 && pixel.green < 190 && pixel.blue < 80) {
        ++extent.count;
        extent.minX = std::min(extent.minX, x);
        extent.maxX = std::max(extent.maxX, x);
      }
    }
  }
  return extent;
}

TEST(RightToLeft, RenderedArabicWidgetHasItsBellOnTheRight) {
  const EnvironmentValues english{.colorScheme = ColorScheme::light, .widgetFamily = WidgetFamily::systemMedium};
  const OrangeExtent left = bellPixels(english, {});
  const OrangeExtent right = bellPixels({.colorScheme = ColorScheme::light,
                                         .widgetFamily = WidgetFamily::systemMedium,
                                         .locale = Locale("ar"),
                                         .layoutDirection = LayoutDirection::rightToLeft},
                                        shippedCatalog("ar"));
  ASSERT_GT(left.count, 20);
  ASSERT_GT(right.count, 20);
  EXPECT_LT(left.maxX, 40) << "the bell starts an English header";
  // At scale 1 the medium canvas is 364 pixels wide, so the Arabic bell must lie within its last
  // 40 columns.
  EXPECT_GT(right.minX, 364 - 40) << "and an Arabic one, from the right";
  // Counts within 3 pixels of each other show the same bell drawn in both directions.
  EXPECT_NEAR(left.count, right.count, 3) << "the same bell, not mirrored";
}

}  // namespace
}  // namespace olvero
