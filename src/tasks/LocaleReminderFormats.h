#pragma once

#include "platform/locale/Locale.h"
#include "tasks/ReminderFormats.h"

namespace olvero {

// The locale's own short forms, from ICU's locale data: the short time style ("9:00 AM" in
// en_US, "09:00" in de_DE) and the month-and-day skeleton ("Dec 15", "15. Dez."). ICU, not the
// C library, because the C library's locales are often not installed and its time format has
// seconds. A locale ICU has no data for gets its language's, then the root locale's forms.
ReminderFormats localeReminderFormats(const Locale& locale);

}  // namespace olvero
