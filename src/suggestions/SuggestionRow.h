#pragma once

#include <vector>

#include "payloads/WidgetSuggestionItem.h"

namespace olvero {

// Whether the large layout draws a divider under the row of `item`: not under the last of the
// rows it shows, found by its id in `suggestions` (the entry's whole list). Every row with that
// id goes without, so duplicate ids lose their dividers too; an empty list keeps them all.
bool suggestionRowHasDivider(const std::vector<WidgetSuggestionItem>& suggestions, const WidgetSuggestionItem& item);

}  // namespace olvero
