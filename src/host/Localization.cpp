/*
 * Finds and reads the translation catalog for the user's language, and adds the --locale option.
 * LocaleChoice::load walks the preferred locales and, for each one, its catalog names from the
 * most specific. catalogFile looks for each name's .mo file in the folders that catalogFolders
 * lists, and readCatalog reads and parses the first one found. The result is a Localization, whose
 * environment() passes the locale and layout direction on to view evaluation.
 */
#include "host/Localization.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <variant>

#include "host/ExecutableFolder.h"
#include "platform/views/MessageCatalog.h"

// The build defines these (see po/CMakeLists.txt); the defaults serve a build that does not.
#ifndef OLVERO_TEXT_DOMAIN
#define OLVERO_TEXT_DOMAIN "olvero-widgets"
#endif
#ifndef OLVERO_LOCALE_INSTALL_DIR
#define OLVERO_LOCALE_INSTALL_DIR "share/locale"
#endif

namespace olvero {
namespace {

// Reads the whole file as bytes before parsing. A file that cannot be opened leaves the stream
// failed without end-of-file, so it is reported; reading to the end sets both failbit and eofbit,
// which passes.
std::variant<LocalizationTable, MessageCatalogError> readCatalog(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return MessageCatalogError{"cannot read the message catalog"};
  return readMessageCatalog(bytes);
}

// The catalog file for `name` in the first folder that has one.
std::optional<std::filesystem::path> catalogFile(const std::string& name,
                                                 const std::vector<std::filesystem::path>& folders) {
  for (const std::filesystem::path& folder : folders) {
    // With the default domain, the name "de_AT" gives FOLDER/de_AT/LC_MESSAGES/olvero-widgets.mo.
    std::filesystem::path file = folder / name / "LC_MESSAGES" / (OLVERO_TEXT_DOMAIN ".mo");
    std::error_code error;
    // The error_code overload makes a missing or unreadable folder count as having no catalog,
    // instead of throwing.
    if (std::filesystem::is_regular_file(file, error)) return file;
  }
  return std::nullopt;
}

}  // namespace

EnvironmentValues Localization::environment(ColorScheme scheme, WidgetFamily family) const {
  return {.colorScheme = scheme, .widgetFamily = family, .locale = locale, .layoutDirection = layoutDirection};
}

LocaleChoice LocaleChoice::fromEnvironment() {
  return LocaleChoice(preferredLocales([](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
  }));
}

Localization LocaleChoice::load(const std::vector<std::filesystem::path>& folders, std::ostream& warnings) const {
  for (const Locale& locale : preferred_) {
    for (const std::string& name : catalogNames(locale)) {
      if (const auto file = catalogFile(name, folders)) {
        auto table = readCatalog(*file);
        // A damaged catalog ends the search: neither less specific names nor later locales are
        // tried.
        if (const auto* error = std::get_if<MessageCatalogError>(&table)) {
          // A damaged translation is no reason to refuse the work: the keys are English.
          warnings << "olvero-widgets: warning: " << file->string() << ": " << error->message << "; showing English\n";
          return {locale, "en", LayoutDirection::leftToRight, {}};
        }
        // The served language comes from the catalog's name, not from the asked locale: asking for
        // de_AT and finding only "de" gives language "de".
        const Locale served = *parseLocaleName(name);
        return {locale, served.language, layoutDirection(served), std::move(std::get<LocalizationTable>(table))};
      }
      // The keys are English: asking for English needs no catalog.
      if (name == "en") return {locale, "en", LayoutDirection::leftToRight, {}};
    }
  }
  // Nothing served any locale: the first preferred one is kept as asked and shown in English. With
  // no preference at all, a default Locale is used.
  return {preferred_.empty() ? Locale{} : preferred_.front(), "en", LayoutDirection::leftToRight, {}};
}

std::vector<std::filesystem::path> catalogFolders() {
  std::vector<std::filesystem::path> folders;
  if (const std::filesystem::path folder = executableFolder(); !folder.empty()) {
    // An executable in /usr/bin gives /usr/share/locale. When the executable folder is unknown,
    // the installed folder is left out.
    folders.push_back(folder.parent_path() / OLVERO_LOCALE_INSTALL_DIR);
  }
#ifdef OLVERO_LOCALE_BUILD_DIR
  folders.emplace_back(OLVERO_LOCALE_BUILD_DIR);
#endif
  return folders;
}

void addLocaleOption(CLI::App& app, LocaleChoice& choice) {
  app.add_option_function<std::string>(
         "--locale", [&choice](const std::string& name) { choice.choose(*parseLocaleName(name)); },
         "The language to show views in: a POSIX locale name (de_DE.UTF-8) or a BCP 47 tag (de-CH, zh-Hans); "
         "default: LANGUAGE, LC_ALL, LC_MESSAGES, LANG")
      ->check(CLI::Validator(
          [](const std::string& name) -> std::string {
            if (parseLocaleName(name)) return {};
            // A value such as "./de.mo" or "locale/de" gets a message saying it looks like a path;
            // any other unparsed value gets the general message.
            if (name.find('/') != std::string::npos || name.starts_with('.') || name.starts_with('~')) {
              return "'" + name + "' looks like a file path; give a locale name such as de_DE.UTF-8 or de-CH";
            }
            return "'" + name +
                   "' is not a locale name; give a POSIX name such as de_DE.UTF-8 or a BCP 47 tag "
                   "such as de-CH";
          },
          "LOCALE"));
}

}  // namespace olvero
