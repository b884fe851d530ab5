#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/locale/Locale.h"
#include "platform/locale/PreferredLocales.h"
#include "platform/views/EnvironmentValues.h"
#include "platform/views/LocalizationTable.h"

namespace olvero {

// The language the host shows views in: what the user asked for, the catalog that serves it,
// and what follows from that catalog's language.
struct Localization {
  Locale locale;                                                   // as asked, region and all
  std::string language = "en";                                     // the catalog's ("de"); "en" for the keys as written
  LayoutDirection layoutDirection = LayoutDirection::leftToRight;  // of `language`
  LocalizationTable table;

  // The environment the views are evaluated in, in this language.
  EnvironmentValues environment(ColorScheme scheme, WidgetFamily family) const;
};

// The user's choice of language: the environment as gettext reads it, unless the global
// --locale option names one. Commands that show views load the catalog when they run; the
// others never read one.
class LocaleChoice {
 public:
  explicit LocaleChoice(std::vector<Locale> preferred) : preferred_(std::move(preferred)) {}
  // From LANGUAGE, LC_ALL, LC_MESSAGES and LANG of this process.
  static LocaleChoice fromEnvironment();

  void choose(Locale locale) { preferred_ = {std::move(locale)}; }

  // The first preferred locale that a catalog in `folders` serves, trying each locale's names
  // from the most specific ("de_AT", then "de"); English, the language of the keys, when the
  // locale asks for it or nothing serves any. A catalog that cannot be read or is not a
  // catalog (cut short, not UTF-8, a hostile plural rule) is named on `warnings` and English is
  // shown: the command still does its work.
  Localization load(const std::vector<std::filesystem::path>& folders, std::ostream& warnings = std::cerr) const;

 private:
  std::vector<Locale> preferred_;
};

// Where catalogs are looked for, in order: the installed locale folder relative to the
// executable (../share/locale); where the build put them. A catalog is
// FOLDER/NAME/LC_MESSAGES/olvero-widgets.mo, as gettext lays them out.
std::vector<std::filesystem::path> catalogFolders();

// Adds the global --locale option, which replaces the environment's choice. A value that is
// not a locale name, a path-like one included, is a usage error.
void addLocaleOption(CLI::App& app, LocaleChoice& choice);

}  // namespace olvero
