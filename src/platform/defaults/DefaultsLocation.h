#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace olvero {

// Where the database of an application-group suite lives: one SQLite file per suite,
// $XDG_DATA_HOME/<suite>/defaults.sqlite (XDG_DATA_HOME defaults to ~/.local/share).
// The host may point the whole process at one file instead.
struct DefaultsLocation {
  std::optional<std::filesystem::path> file;  // set by the host: every suite reads this file
  std::filesystem::path dataHome;             // empty when neither XDG_DATA_HOME nor HOME is usable

  // The database file of `suite`, or nothing when there is nowhere to look. A suite that is
  // not one plain folder name ("", ".", "..", anything with a '/') gives nothing, so that a
  // suite identifier can never reach outside the data folder.
  std::optional<std::filesystem::path> databaseFor(std::string_view suite) const;

  // From XDG_DATA_HOME, else HOME/.local/share; a relative XDG_DATA_HOME is ignored, as the
  // XDG base directory rules say. A relative HOME is not used either: the store would then
  // move with the working directory.
  static DefaultsLocation fromEnvironment();
  static DefaultsLocation atFile(std::filesystem::path file);
};

}  // namespace olvero
