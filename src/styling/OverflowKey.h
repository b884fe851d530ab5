#pragma once

#include <cstdint>
#include <optional>

#include "platform/views/LocalizedStringKey.h"

namespace olvero {

// The line under a widget's list that counts what the list leaves out, in both widgets:
// "+4 more", localizable as "+%lld more" with `total` − `shown` as its argument. Absent when
// `total` is no more than the list shows.
std::optional<LocalizedStringKey> overflowKey(std::int64_t total, std::int64_t shown);

}  // namespace olvero
