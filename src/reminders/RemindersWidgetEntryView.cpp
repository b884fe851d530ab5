#include "reminders/RemindersWidgetEntryView.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "payloads/SizeLimit.h"
#include "platform/url/URL.h"
#include "styling/MainTextColor.h"
#include "styling/OverflowKey.h"

namespace olvero {
namespace {

constexpr std::string_view kDeepLink = "olvero://widget/reminders";

constexpr std::size_t kReadLimit = sizeLimit(WidgetFamily::systemLarge);
constexpr std::int64_t kMediumRowLimit = static_cast<std::int64_t>(sizeLimit(WidgetFamily::systemMedium));
constexpr std::int64_t kLargeRowLimit = static_cast<std::int64_t>(sizeLimit(WidgetFamily::systemLarge));

URL deepLink() { return URL::fromString(kDeepLink).value(); }

// The first reminders of the entry, as many as a widget of `family` shows. A placeholder
// entry is not cut to the size, so the views cut it again.
std::span<const WidgetReminderItem> shownReminders(const RemindersEntry& entry, WidgetFamily family) {
  return {entry.reminders.data(), std::min(entry.reminders.size(), sizeLimit(family))};
}

}  // namespace

View RemindersWidgetEntryView::body(const EnvironmentValues& environment) const {
  // Nothing reads past the first six reminders: no size shows more, and the divider rule looks
  // no further. Evaluating a copy with just those keeps a body's cost flat, however long a list
  // the entry brings.
  const auto read = static_cast<std::ptrdiff_t>(std::min(entry.reminders.size(), kReadLimit));
  const RemindersWidgetEntryView evaluated{
      .family = environment.widgetFamily,
      .colorScheme = environment.colorScheme,
      .entry = {.date = entry.date,
                .reminders = {entry.reminders.begin(), entry.reminders.begin() + read},
                .total = entry.total,
                .isPlaceholder = entry.isPlaceholder}};
  return evaluated.body();
}

View RemindersWidgetEntryView::body() const {
  // A placeholder stands for a widget with reminders, so it never shows the empty state.
  if (entry.reminders.empty() && !entry.isPlaceholder) {
    return emptyStateView()
        .frame({.maxWidth = kInfinity, .maxHeight = kInfinity, .alignment = Alignment::center})
        .widgetURL(deepLink());
  }
  View layout = family == WidgetFamily::systemSmall   ? smallLayout()
                : family == WidgetFamily::systemLarge ? largeLayout()
                                                      : mediumLayout();
  return std::move(layout).widgetURL(deepLink());
}

View RemindersWidgetEntryView::headerView() const {
  return HStack({.alignment = VerticalAlignment::center},
                {
                    Image("bell.fill").font(Font::system(12, Font::Weight::semibold)).foregroundColor(Color::orange()),
                    Text(LocalizedStringKey("Reminders"))
                        .font(Font::system(14, Font::Weight::semibold))
                        .foregroundColor(mainTextColor(colorScheme)),
                    Spacer(),
                    Text(LocalizedStringKey("Today"))
                        .font(Font::system(12, Font::Weight::medium))
                        .foregroundColor(Color::secondary()),
                });
}

View RemindersWidgetEntryView::emptyStateView() const {
  return VStack(
      {.alignment = HorizontalAlignment::center, .spacing = 8},
      {
          Image("checkmark.circle").font(Font::system(28)).foregroundColor(Color::green()),
          Text(LocalizedStringKey("All clear!"))
              .font(Font::system(14, Font::Weight::medium))
              .foregroundColor(mainTextColor(colorScheme)),
          Text(LocalizedStringKey("No reminders for today")).font(Font::system(12)).foregroundColor(Color::secondary()),
      });
}

// The small widget has no room for an overflow line: its two rows are all it shows.
View RemindersWidgetEntryView::smallLayout() const {
  return VStack({.alignment = HorizontalAlignment::leading, .spacing = 6},
                {
                    headerView(),
                    ForEach(shownReminders(entry, WidgetFamily::systemSmall), &WidgetReminderItem::id,
                            [this](const WidgetReminderItem& item) { return reminderRow(item); }),
                    Spacer(0),
                })
      .padding(EdgeSet::all, 4);
}

// The overflow line counts from `total`, the open reminders before the provider's cut, not
// from the list the entry holds.
View RemindersWidgetEntryView::mediumLayout() const {
  const std::optional<LocalizedStringKey> overflow = overflowKey(entry.total, kMediumRowLimit);
  return VStack({.alignment = HorizontalAlignment::leading, .spacing = 3},
                {
                    headerView(),
                    ForEach(shownReminders(entry, WidgetFamily::systemMedium), &WidgetReminderItem::id,
                            [this](const WidgetReminderItem& item) { return reminderRow(item); }),
                    when(overflow.has_value(),
                         [&] { return Text(*overflow).font(Font::system(11)).foregroundColor(Color::secondary()); }),
                    Spacer(0),
                })
      .padding(EdgeSet::all, 4);
}

View RemindersWidgetEntryView::largeLayout() const {
  const std::optional<LocalizedStringKey> overflow = overflowKey(entry.total, kLargeRowLimit);
  return VStack({.alignment = HorizontalAlignment::leading, .spacing = 3},
                {
                    headerView(),
                    ForEach(shownReminders(entry, WidgetFamily::systemLarge), &WidgetReminderItem::id,
                            [this](const WidgetReminderItem& item) { return reminderRowWithDivider(item); }),
                    when(overflow.has_value(),
                         [&] {
                           // Set off from the last divider by a little more than the rows' spacing.
                           return Text(*overflow)
                               .font(Font::system(12))
                               .foregroundColor(Color::secondary())
                               .padding(EdgeSet::top, 2);
                         }),
                    Spacer(0),
                })
      .padding(EdgeSet::all, 8);
}

}  // namespace olvero
