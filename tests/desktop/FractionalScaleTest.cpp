#include <gtest/gtest.h>

#include <optional>

#include "desktop/FractionalScale.h"

namespace olvero {
namespace {

TEST(FractionalScaleTest, AnOutputsScaleFromItsModeAndLogicalSize) {
  struct Case {
    const char* name;
    OutputPixels output;
    std::optional<double> scale;
  };
  const Case cases[] = {
      {"1.5 (sway, KWin)", {{1920, 1080}, false, {1280, 720}, 2}, 1.5},
      {"1.25", {{1280, 800}, false, {1024, 640}, 2}, 1.25},
      {"whole", {{2560, 1600}, false, {1280, 800}, 2}, 2.0},
      {"a logical size rounded to whole pixels", {{1366, 768}, false, {911, 512}, 2}, 1.5},
      {"turned a quarter: the mode's width runs down", {{1920, 1080}, true, {720, 1280}, 2}, 1.5},
      {"not turned, read across", {{1920, 1080}, false, {720, 1280}, 2}, std::nullopt},
      // mutter's physical layout gives no logical size of its own: the scale is the one announced.
      {"the logical size is the mode", {{2560, 1440}, false, {2560, 1440}, 2}, 2.0},
      {"no logical size yet", {{1920, 1080}, false, {0, 0}, 2}, std::nullopt},
      {"no mode", {{0, 0}, false, {1280, 720}, 2}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> scale = outputScale(c.output);
    ASSERT_EQ(scale.has_value(), c.scale.has_value()) << c.name;
    if (scale) {
      EXPECT_DOUBLE_EQ(*scale, *c.scale) << c.name;
    }
  }
}

TEST(FractionalScaleTest, DrawnAtTheOutputsScaleWhereTheCompositorCropsTheBuffer) {
  struct Case {
    const char* name;
    int bufferScale;
    std::optional<double> outputScale;
    bool viewporter;
    SurfaceDrawing drawing;
  };
  const Size small{170, 170};
  const Case cases[] = {
      // The buffer is twice the widget; the drawing at 1.5 fills three quarters of it, shown
      // over the whole widget: one buffer pixel a device pixel.
      {"1.5 in a buffer of 2", 2, 1.5, true, {1.5, Size{127.5, 127.5}}},
      {"1.25 in a buffer of 2", 2, 1.25, true, {1.25, Size{106.25, 106.25}}},
      {"2.5 in a buffer of 3", 3, 2.5, true, {2.5, Size{170 * 2.5 / 3, 170 * 2.5 / 3}}},
      {"whole: the buffer as it is", 2, 2.0, true, {2, std::nullopt}},
      // Never announced so, and a drawing at 1 shown at 2 would be blurred.
      {"whole, below the buffer's", 2, 1.0, true, {2, std::nullopt}},
      {"no viewport: scaled by the compositor", 2, 1.5, false, {2, std::nullopt}},
      {"the scale unknown", 2, std::nullopt, true, {2, std::nullopt}},
      // The compositor would scale up a buffer too small: never drawn beyond it.
      {"above the buffer's", 1, 1.5, true, {1, std::nullopt}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(surfaceDrawing(small, c.bufferScale, c.outputScale, c.viewporter), c.drawing) << c.name;
  }
}

TEST(FractionalScaleTest, WhatDoctorSaysOfAMonitorsScale) {
  EXPECT_EQ(monitorScaleText(2, 2.0, true), "scale 2");
  EXPECT_EQ(monitorScaleText(1, std::nullopt, true), "scale 1");
  EXPECT_EQ(monitorScaleText(2, 1.5, true),
            "scale 1.5 (GTK is told 2; the widgets are drawn at 1.5 and shown pixel for pixel through the "
            "compositor's viewport)");
  EXPECT_EQ(monitorScaleText(2, 1.25, false),
            "scale 1.25 (GTK is told 2 and the compositor scales its drawing: it offers no viewport)");
}

}  // namespace
}  // namespace olvero
