#pragma once

#include "platform/dates/Clock.h"
#include "platform/defaults/DefaultsLocation.h"
#include "platform/family/WidgetFamily.h"

namespace olvero {

// What the host tells a provider with each request.
struct TimelineProviderContext {
  WidgetFamily family = WidgetFamily::systemSmall;
  bool isPreview = false;  // asked for the widget gallery

  // The platform answers these from process-wide state (the current date, where the
  // application-group suites live). The host decides them and hands them in, so that a
  // request can be replayed at any time against any store.
  Clock now = systemClock();
  DefaultsLocation defaults = DefaultsLocation::fromEnvironment();
};

}  // namespace olvero
