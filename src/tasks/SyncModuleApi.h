#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dates/Date.h"
#include "platform/locale/Locale.h"
#include "tasks/SourceConfig.h"

namespace olvero {

// `sync` and `sources list` read task lists with libical, ICU and Evolution Data Server, which
// the tool's other commands must not load: they live in a module of their own, loaded by these
// two commands. The tool keeps the store: the module hands it documents to write.

inline constexpr int kSyncModuleVersion = 1;
inline constexpr char kSyncModuleSymbol[] = "olvero_sync_module";

struct SyncSettings {
  std::optional<Date> now{};  // a clock that starts at this instant and runs on; none: the system's
  std::string timeZone{};     // an IANA name; empty: the system's, followed when it changes
  Locale locale{};            // whose short time and date forms the document shows
  std::optional<std::filesystem::path> sourcesFile{};  // none: there is no configuration folder
};

// One source as `sources list` shows it.
struct SourceState {
  std::string name{};
  SourceType type = SourceType::ics;
  std::vector<std::string> errors{};  // empty: it read well
  std::size_t tasks = 0;              // the reminders it gives today
};

struct SyncResult {
  std::string error{};  // sources.ini cannot be used: nothing was read
  std::string note{};   // there is no source: how to add one
  std::vector<SourceState> sources{};
  std::string document{};  // the reminders document, encoded by the writing rules
};

struct SyncCallbacks {
  // A document whose content may have changed, to store.
  std::function<void(const std::string& document)> publish;
  // A line for stderr: a source that failed, a source that reads again.
  std::function<void(const std::string& line)> report;
};

struct SyncModuleApi {
  int version = kSyncModuleVersion;
  // Reads every source once.
  SyncResult (*once)(const SyncSettings& settings) = nullptr;
  // Keeps the document current until SIGINT or SIGTERM: publishes at the start, then after each
  // change of a source and at each local midnight. Returns the exit status.
  int (*run)(const SyncSettings& settings, const SyncCallbacks& callbacks) = nullptr;
  // Opens what the widget link `url` asks for; empty once started, else why nothing was.
  std::string (*open)(const std::string& url, const std::optional<std::filesystem::path>& sourcesFile) = nullptr;
};

using SyncModuleEntry = const SyncModuleApi* (*)();

}  // namespace olvero
