#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/widgets/AnyEntry.h"
#include "platform/widgets/Timeline.h"
#include "platform/widgets/TimelineProviderContext.h"
#include "platform/widgets/WidgetFamily.h"

namespace olvero {

// What the host knows of one widget: its kind, gallery texts and sizes, and its provider
// behind entry-neutral functions. Entries leave the extension only as JSON, for printing.
struct WidgetConfiguration {
  std::string kind;
  std::string displayName;
  std::string description;
  std::vector<WidgetFamily> supportedFamilies;

  std::function<AnyEntry(const TimelineProviderContext&)> placeholder;
  std::function<AnyEntry(const TimelineProviderContext&)> snapshot;
  std::function<Timeline<AnyEntry>(const TimelineProviderContext&)> timeline;
  std::function<nlohmann::ordered_json(const AnyEntry&)> encodeEntry;
};

}  // namespace olvero
