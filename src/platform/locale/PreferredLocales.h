#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale/Locale.h"

namespace olvero {

// The value of an environment variable, or none when it is unset. Injected, so that choosing a
// language is a pure function of what it is given.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The languages the user asks for, most wanted first, read as gettext reads them for messages:
//   1. LANGUAGE, a colon-separated list ("de_AT:fr"), unless the locale in effect is exactly
//      "C" or "POSIX", which asks for the untranslated texts whatever LANGUAGE says;
//   2. otherwise the locale in effect: the first of LC_ALL, LC_MESSAGES and LANG that is set
//      and not empty.
// Entries that are not locale names are skipped, as gettext skips them. Unlike a C program
// that never called setlocale, no locale variable at all is not "C": a LANGUAGE set on its own
// still counts. Empty when nothing names a language: the untranslated texts.
std::vector<Locale> preferredLocales(const EnvironmentLookup& environment);

// The catalog names to try for `locale`, most specific first: "de_AT" then "de";
// "zh_Hans_TW", "zh_Hans", "zh_TW", then "zh".
std::vector<std::string> catalogNames(const Locale& locale);

}  // namespace olvero
