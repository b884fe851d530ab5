/*
 * Builds the reminder rows of the reminders widget. reminderRowMetrics picks the sizes by family.
 * reminderRow lays out a dot, the title and an optional clock-and-time line with those sizes.
 * reminderRowWithDivider adds a faint divider under every row except the last one the large layout
 * shows. The divider test looks at the entry's whole list, cut to the large size limit, not at the
 * rows of the current layout.
 */
#include "reminders/ReminderRow.h"

#include <algorithm>

#include "payloads/SizeLimit.h"
#include "platform/text/TextEquality.h"
#include "reminders/RemindersWidgetEntryView.h"
#include "styling/MainTextColor.h"

namespace olvero {
namespace {

// Faint enough to separate rows without competing with the titles, in either scheme.
constexpr double kDividerOpacity = 0.3;

}  // namespace

ReminderRowMetrics reminderRowMetrics(WidgetFamily family) {
  // Only the large family gets the larger sizes and two title lines; small, medium and any other
  // value fall through to the compact set.
  if (family == WidgetFamily::systemLarge) {
    return {.dotDiameter = 6,
            .titleFontSize = 14,
            .titleLineLimit = 2,
            .clockFontSize = 10,
            .timeFontSize = 11,
            .verticalPadding = 3};
  }
  return {.dotDiameter = 5,
          .titleFontSize = 13,
          .titleLineLimit = 1,
          .clockFontSize = 9,
          .timeFontSize = 10,
          .verticalPadding = 2};
}

bool reminderRowHasDivider(const std::vector<WidgetReminderItem>& reminders, const WidgetReminderItem& item) {
  // With no reminders there is no last row to compare against, so every row keeps its divider.
  if (reminders.empty()) return true;
  // The last shown row is at index min(count, limit) − 1. With 3 reminders and a larger limit it
  // is reminders[2]; with more reminders than the limit it is reminders[limit − 1].
  const WidgetReminderItem& lastShown = reminders[std::min(reminders.size(), sizeLimit(WidgetFamily::systemLarge)) - 1];
  // Ids compare as the platform compares texts, so a composed and a decomposed "é" are one id.
  return !textsEqual(lastShown.id, item.id);
}

View RemindersWidgetEntryView::reminderRow(const WidgetReminderItem& item) const {
  const ReminderRowMetrics metrics = reminderRowMetrics(family);
  // A completed reminder is told apart by colour alone: a green dot and a receding title.
  const Color dotFill = item.isCompleted ? Color::green() : Color::gray();
  const Color titleColor = item.isCompleted ? Color::secondary() : mainTextColor(colorScheme);
  // A time that is present but empty counts as none, so no clock line is drawn for it.
  const bool hasTime = item.reminderTime.has_value() && !item.reminderTime->empty();

  return HStack({.alignment = VerticalAlignment::center, .spacing = 6},
                {
                    Circle().fill(dotFill).frame(
                        {.width = metrics.dotDiameter, .height = metrics.dotDiameter, .alignment = Alignment::center}),
                    VStack({.alignment = HorizontalAlignment::leading, .spacing = 1},
                           {
                               Text(item.title)
                                   .font(Font::system(metrics.titleFontSize, Font::Weight::medium))
                                   .lineLimit(metrics.titleLineLimit)
                                   .foregroundColor(titleColor),
                               when(hasTime,
                                    [&] {
                                      return HStack(
                                                 {.alignment = VerticalAlignment::center, .spacing = 2},
                                                 {
                                                     Image("clock").font(Font::system(metrics.clockFontSize)),
                                                     Text(*item.reminderTime).font(Font::system(metrics.timeFontSize)),
                                                 })
                                          .foregroundColor(Color::secondary());
                                    }),
                           }),
                    Spacer(),
                })
      .padding(EdgeSet::vertical, metrics.verticalPadding);
}

ViewList RemindersWidgetEntryView::reminderRowWithDivider(const WidgetReminderItem& item) const {
  return {
      reminderRow(item),
      when(reminderRowHasDivider(entry.reminders, item), [] { return Divider().opacity(kDividerOpacity); }),
  };
}

}  // namespace olvero
