#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FixedAdvanceTextMeasurer.h"
#include "platform/layout/Layout.h"
#include "platform/layout/LayoutOutline.h"
#include "platform/views/ViewBuilder.h"
#include "platform/views/ViewJson.h"
#include "platform/views/ViewOutline.h"

namespace olvero {
namespace {

// No number is no limit: set further in, it lifts a limit set further out, as the platform's
// `lineLimit(nil)` does.
TEST(LineLimit, NoNumberLiftsTheLimitSetFurtherOut) {
  const std::string text = "twenty characters...";
  const View view = VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                           {Text(text), Text(text).lineLimit(std::nullopt)})
                        .lineLimit(1)
                        .font(Font::system(10));
  testing::FixedAdvanceTextMeasurer measurer;
  const LayoutEnvironment environment{.values = {}, .displayScale = 2, .localization = {}};
  // Five points a character: twenty characters need two lines of 50 points.
  // Built by appending: GCC 12 at -O3 takes `"\n" + text` for an overlapping copy and warns.
  std::string outline = "\n";
  outline += toOutline(layout(view, {{0, 0}, {50, 100}}, environment, measurer));
  EXPECT_EQ(outline, R"(
VStack (0, 31.25) 50×37.5
  Text("twenty characters...") lines≤1 (0, 31.25) 50×12.5
  Text("twenty characters...") (0, 43.75) 50×25
)");
  EXPECT_EQ(toOutline(Text(text).lineLimit(std::nullopt)),
            "Text(verbatim: \"twenty characters...\")\n  .lineLimit(nil)\n");
  EXPECT_EQ(toJson(Text(text).lineLimit(std::nullopt))["modifiers"][0].dump(), R"({"lineLimit":null})");
}

}  // namespace
}  // namespace olvero
