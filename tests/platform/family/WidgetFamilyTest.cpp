/*
 * Checks that family names are taken in full or short form, only with exact case and spelling, and
 * that any other name gives no family.
 */
#include <gtest/gtest.h>

#include "platform/family/WidgetFamily.h"

namespace olvero {
namespace {

TEST(WidgetFamily, NamedInFullOrShort) {
  EXPECT_EQ(widgetFamilyNamed("small"), WidgetFamily::systemSmall);
  EXPECT_EQ(widgetFamilyNamed("systemMedium"), WidgetFamily::systemMedium);
  EXPECT_EQ(widgetFamilyNamed("large"), WidgetFamily::systemLarge);
  for (std::string_view name : {"", "Small", "systemsmall", "huge", "systemLarger", "mall"}) {
    EXPECT_EQ(widgetFamilyNamed(name), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace olvero
