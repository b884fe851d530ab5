#pragma once

// The view-building vocabulary: everything view code needs, named as the view code names it.

#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "platform/views/Alignment.h"
#include "platform/views/Color.h"
#include "platform/views/EdgeSet.h"
#include "platform/views/EnvironmentValues.h"
#include "platform/views/Font.h"
#include "platform/views/Gradient.h"
#include "platform/views/LocalizedStringKey.h"
#include "platform/views/RoundedRectangle.h"
#include "platform/views/UnitPoint.h"
#include "platform/views/View.h"

namespace olvero {

// Views as view code lists them, in order. A conditional view that is absent (see `when`) is
// left out, so it takes no place and no spacing in the stack that holds the list.
class ViewList {
 public:
  ViewList() = default;
  ViewList(View view) : views_{std::move(view)} {}
  ViewList(std::vector<View> views) : views_(std::move(views)) {}
  ViewList(std::initializer_list<std::optional<View>> views);

  const std::vector<View>& views() const& { return views_; }
  std::vector<View> views() && { return std::move(views_); }

 private:
  std::vector<View> views_;
};

// A child present only while `condition` holds. For one of two children, choose between two
// views with `?:`.
std::optional<View> when(bool condition, View view);

// The same, with the view built only while `condition` holds, for a view that reads what the
// condition guards: `when(time.has_value(), [&] { return Text(*time); })`.
template <std::invocable MakeView>
std::optional<View> when(bool condition, MakeView&& makeView) {
  if (!condition) return std::nullopt;
  return View(std::invoke(std::forward<MakeView>(makeView)));
}

struct VStackArguments {
  HorizontalAlignment alignment = HorizontalAlignment::center;
  std::optional<double> spacing = std::nullopt;  // absent: the framework's default
};
// `VStack({.alignment = HorizontalAlignment::leading, .spacing = 3}, {header, rows, Spacer(0)})`
View VStack(VStackArguments arguments, ViewList children);

struct HStackArguments {
  VerticalAlignment alignment = VerticalAlignment::center;
  std::optional<double> spacing = std::nullopt;  // absent: the framework's default
};
View HStack(HStackArguments arguments, ViewList children);

// One element per item of `items`, in order, identified by `id` (a member such as
// `&WidgetReminderItem::id`, or a function of the item); `content` makes the element's views
// from the item and returns a View or a ViewList.
template <std::ranges::input_range Items, class Id, class Content>
View ForEach(Items&& items, Id id, Content content) {
  node::ForEach forEach;
  for (auto&& item : items) {
    forEach.elements.push_back({std::string(std::invoke(id, item)), ViewList(std::invoke(content, item)).views()});
  }
  return forEach;
}

// A text shown verbatim: payload texts, which are never translated.
View Text(std::string verbatim);
// A text looked up in the localization table when it is shown:
// `Text(LocalizedStringKey("Reminders"))`.
View Text(LocalizedStringKey key);
// On the platform a bare literal makes a localized text while a text variable shows verbatim;
// a bare literal here must say which it means.
View Text(const char* literal) = delete;

View Image(std::string systemName);
// Absent: the framework's default minimum length; `Spacer(0)` may shrink to nothing.
View Spacer(std::optional<double> minLength = std::nullopt);
View Divider();

// A circle, filled by `Circle().fill(color)`.
struct CircleShape {
  View fill(Color color) const { return node::Circle{color}; }
};
inline CircleShape Circle() { return {}; }

View LinearGradient(Gradient gradient, UnitPoint startPoint, UnitPoint endPoint);

}  // namespace olvero
