#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/family/WidgetFamily.h"
#include "platform/json/DecodeResult.h"
#include "platform/json/JsonDecoder.h"
#include "platform/views/EnvironmentValues.h"
#include "platform/views/View.h"
#include "platform/widgets/AnyEntry.h"
#include "platform/widgets/Timeline.h"
#include "platform/widgets/TimelineProviderContext.h"

namespace olvero {

// What the host knows of one widget: its kind, gallery texts and sizes, its provider and its
// content function, behind entry-neutral functions. Entries cross to the host as opaque values,
// and as JSON when the host prints them or reads one from a user.
struct WidgetConfiguration {
  std::string kind;
  std::string displayName;
  std::string description;
  std::vector<WidgetFamily> supportedFamilies;

  std::function<AnyEntry(const TimelineProviderContext&)> placeholder;
  std::function<AnyEntry(const TimelineProviderContext&)> snapshot;
  std::function<Timeline<AnyEntry>(const TimelineProviderContext&)> timeline;
  std::function<nlohmann::ordered_json(const AnyEntry&)> encodeEntry;
  std::function<DecodeResult<AnyEntry>(JsonInput)> decodeEntry;

  // The entry's view with its container background, in the environment the host evaluates
  // it in; the content passes the environment on to the views that read it and sets none.
  std::function<View(const AnyEntry&, const EnvironmentValues&)> content;
};

}  // namespace olvero
