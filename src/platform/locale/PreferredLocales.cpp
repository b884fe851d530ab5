/*
 * Chooses the user's message languages from an injected environment lookup, and expands one locale
 * into the catalog names to search for it. preferredLocales first settles the locale in effect
 * from LC_ALL, LC_MESSAGES and LANG. It then splits LANGUAGE on colons unless that locale is C or
 * POSIX, and falls back to the locale in effect when LANGUAGE yields nothing parseable.
 * catalogNames stands apart and needs no call before it.
 */
#include "platform/locale/PreferredLocales.h"

#include <algorithm>

namespace olvero {

std::vector<Locale> preferredLocales(const EnvironmentLookup& environment) {
  // An empty variable counts as unset, so "LANG=" lets the search go on to the next one.
  const auto set = [&](std::string_view name) -> std::optional<std::string> {
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
  };
  std::optional<std::string> inEffect = set("LC_ALL");
  if (!inEffect) inEffect = set("LC_MESSAGES");
  if (!inEffect) inEffect = set("LANG");

  std::vector<Locale> preferred;
  const bool untranslated = inEffect && (*inEffect == "C" || *inEffect == "POSIX");
  if (const std::optional<std::string> languages = set("LANGUAGE"); languages && !untranslated) {
    std::size_t start = 0;
    // The `<=` lets the piece after the last colon be read. Empty pieces ("de::fr", a trailing
    // colon) are skipped. For "de_AT:fr" (size 8) the pieces are 0–5 and 6–8, then start becomes 9
    // and the loop ends.
    while (start <= languages->size()) {
      std::size_t end = languages->find(':', start);
      if (end == std::string::npos) end = languages->size();
      if (end > start) {
        if (auto locale = parseLocaleName(std::string_view(*languages).substr(start, end - start))) {
          preferred.push_back(std::move(*locale));
        }
      }
      start = end + 1;
    }
    // LANGUAGE wins only when it names at least one parseable locale.
    if (!preferred.empty()) return preferred;
  }
  if (inEffect) {
    if (auto locale = parseLocaleName(*inEffect)) preferred.push_back(std::move(*locale));
  }
  return preferred;
}

std::vector<std::string> catalogNames(const Locale& locale) {
  std::vector<std::string> names;
  const auto add = [&](std::string name) {
    // A name already present keeps its first, more specific place.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  };
  add(locale.identifier());
  if (!locale.script.empty()) add(Locale{locale.language, locale.script, {}}.identifier());
  if (!locale.region.empty()) add(Locale{locale.language, {}, locale.region}.identifier());
  add(locale.language);
  return names;
}

}  // namespace olvero
