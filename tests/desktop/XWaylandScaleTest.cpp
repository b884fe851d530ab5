#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "desktop/XWaylandScale.h"

namespace olvero {
namespace {

TEST(XWaylandScaleTest, TheScaleTheToolkitIsToldAndWhereItCameFrom) {
  struct Case {
    const char* name;
    // GDK_SCALE, Mutter's scale, its logical layout, scaling-factor.
    std::optional<std::string> gdkScale;
    std::optional<double> mutterScale;
    bool logicalLayout;
    std::optional<unsigned> scalingFactor;
    std::optional<int> scale;
    const char* said;  // a part of what doctor says
  };
  const Case cases[] = {
      {"Mutter's scale 2", std::nullopt, 2.0, false, std::nullopt, 2,
       "primary monitor scale 2: the widgets are drawn at 2"},
      {"Mutter's scale 3 beats scaling-factor", std::nullopt, 3.0, false, 2u, 3, "drawn at 3"},
      {"scale 1 is left alone", std::nullopt, 1.0, false, 2u, std::nullopt, "drawn at 1"},
      // The user's GDK_SCALE stands, whatever the session says.
      {"GDK_SCALE kept", "1", 2.0, false, std::nullopt, std::nullopt, "GDK_SCALE=1 from the environment"},
      {"an empty GDK_SCALE is none", "", 2.0, false, std::nullopt, 2, "drawn at 2"},
      // Fractional: the next whole scale, sharp and a little large, rather than half size.
      {"1.5 drawn at 2", std::nullopt, 1.5, false, std::nullopt, 2,
       "scale 1.5: the widgets are drawn at 2, the next whole scale"},
      {"1.25 drawn at 2", std::nullopt, 1.25, false, std::nullopt, 2, "scale 1.25: the widgets are drawn at 2"},
      {"2.5 drawn at 3", std::nullopt, 2.5, false, std::nullopt, 3, "drawn at 3"},
      // Mutter sizes X11 windows in logical pixels itself: told 2, they would come out twice too big.
      {"logical layout", std::nullopt, 2.0, true, std::nullopt, std::nullopt, "mutter scales them up"},
      {"logical layout, fractional", std::nullopt, 1.5, true, std::nullopt, std::nullopt, "drawn at 1"},
      // Without Mutter's word: the interface setting, where it says 2 or more.
      {"scaling-factor 2", std::nullopt, std::nullopt, false, 2u, 2, "scaling-factor is 2: the widgets are drawn at 2"},
      {"scaling-factor 0 (automatic)", std::nullopt, std::nullopt, false, 0u, std::nullopt, "the toolkit's own"},
      {"scaling-factor 1", std::nullopt, std::nullopt, false, 1u, std::nullopt, "the toolkit's own"},
      {"nothing found", std::nullopt, std::nullopt, false, std::nullopt, std::nullopt,
       "neither GDK_SCALE nor Mutter's"},
      {"a nonsense scale from Mutter", std::nullopt, 0.0, false, 2u, 2, "scaling-factor is 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolkitScale chosen = chooseToolkitScale({.gdkScale = c.gdkScale,
                                                    .mutterScale = c.mutterScale,
                                                    .logicalLayout = c.logicalLayout,
                                                    .scalingFactor = c.scalingFactor});
    EXPECT_EQ(chosen.scale, c.scale);
    EXPECT_NE(chosen.said.find(c.said), std::string::npos) << chosen.said;
  }
}

}  // namespace
}  // namespace olvero
