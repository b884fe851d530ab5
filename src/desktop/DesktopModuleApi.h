#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/StoreLook.h"
#include "platform/dates/Date.h"
#include "platform/defaults/DefaultsLocation.h"
#include "platform/views/LocalizationTable.h"
#include "platform/widgets/WidgetConfiguration.h"

namespace olvero {

// The desktop host as a module that the tool loads at run time, only for the `desktop`,
// `desktop doctor` and `desktop gallery` commands (the host's remote control is a module of its
// own, see ControlModuleApi.h): the tool itself never links GTK, so the timeline commands keep their
// start-up. This header is all the tool sees of it; it includes no toolkit header.
//
// Like the renderer's module, it is built from this source tree with the same compiler, so C++
// values cross the boundary; the version number guards against a stale module.

inline constexpr int kDesktopModuleVersion = 5;
inline constexpr char kDesktopModuleSymbol[] = "olvero_desktop_module";

// The light or dark setting: the desktop's, or one forced on the command line.
enum class SchemeChoice { system, light, dark };

struct DesktopHostOptions {
  const std::vector<WidgetConfiguration>* widgets = nullptr;
  DefaultsLocation store;
  // The store's database file, which the host watches; absent when there is nowhere to look.
  std::optional<std::filesystem::path> storeFile;
  // The fingerprint of the document that feeds widgets of `kind`, as stored now, looked at
  // without waiting for a writer. The host asks a widget again only when its document really
  // changed, and keeps what it shows while the store is busy.
  std::function<StoreLook(const std::string& kind)> storedVersion;
  // Whether another process holds the store so that a provider's read would have to wait for it
  // (and, after its timeout, find nothing): the host then asks later instead.
  std::function<bool()> storeHeld;
  // The host's clock starts here and then runs in real time; absent: the system clock.
  std::optional<Date> startAt;
  bool followsSystemZone = true;  // false: the zone was given on the command line
  SchemeChoice scheme = SchemeChoice::system;
  std::optional<std::filesystem::path> placementFile;
  // The user's language, as `render` shows the views: the environment a view is evaluated in
  // (scheme, size, locale, layout direction) and the catalog its texts are looked up in.
  std::function<EnvironmentValues(ColorScheme, WidgetFamily)> environment;
  LocalizationTable localization;
};

// What a command prints: on stdout when `succeeded`, else on stderr, and its exit status.
struct DesktopAnswer {
  int status = 0;
  std::string out;
  std::string err;
};

struct DesktopModuleApi {
  int version = kDesktopModuleVersion;
  // Runs the host in the foreground until it is ended. Messages while it runs go to stderr as
  // they happen; a failure to start comes back in the answer.
  DesktopAnswer (*runHost)(const DesktopHostOptions& options) = nullptr;
  // What the session offers the host and what the host does about each.
  DesktopAnswer (*doctor)(const DesktopHostOptions& options) = nullptr;
  // The widget gallery window, until it is closed.
  DesktopAnswer (*gallery)(const DesktopHostOptions& options) = nullptr;
};

using DesktopModuleEntry = const DesktopModuleApi* (*)();

// The host's application id: its name on the session bus, and the path of its objects.
inline constexpr char kDesktopApplicationId[] = "app.olvero.Widgets.Desktop";
inline constexpr char kDesktopObjectPath[] = "/app/olvero/Widgets/Desktop";
inline constexpr char kDesktopStatusInterface[] = "app.olvero.Widgets.Desktop.Status";

}  // namespace olvero
