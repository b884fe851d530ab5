#pragma once

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopModuleApi.h"
#include "desktop/DesktopPlacement.h"
#include "desktop/DesktopStatus.h"
#include "desktop/ShellWorkAreas.h"
#include "desktop/ShownWidgets.h"
#include "desktop/TimelineSchedule.h"
#include "desktop/gtk/ColorSchemeSource.h"
#include "desktop/gtk/GalleryWindow.h"
#include "desktop/gtk/MonitorChanges.h"
#include "desktop/gtk/MutterDisplayConfig.h"
#include "desktop/gtk/NextTurnCall.h"
#include "desktop/gtk/PlacementFileMonitor.h"
#include "desktop/gtk/SleepMonitor.h"
#include "desktop/gtk/StoreMonitor.h"
#include "desktop/gtk/WallClockTimer.h"
#include "desktop/gtk/WidgetWindow.h"
#include "desktop/gtk/X11StackingWatcher.h"
#include "desktop/gtk/ZoneFileMonitor.h"

namespace olvero {

// The widgets on the desktop: binds the plain schedule and placement to windows, timers and
// the session's signals. Everything runs on the main loop.
//
// Each widget asks its provider for a timeline (its family, not a preview), shows the latest
// entry whose date has come, switches at each later entry's date and asks again at the
// policy's date; the companion's writes, a reload call and a change of the time zone ask again
// sooner, never more than once a second per widget. A scheme or scale change redraws from the
// entry held, without asking the provider.
class DesktopHost {
 public:
  // Who hears where the widgets are: the host's connection to the session bus (its unique name
  // names the windows there), what to call once they are placed anew, and where a dragged
  // window (its name on the bus) is to be meanwhile, in points from the corner of `monitor`.
  struct PlacementListener {
    std::string busName;
    std::function<void()> placed;
    std::function<void(const std::string& window, const std::string& monitor, Point position)> dragged;
  };

  // In a GNOME session `mutter` names the monitors (see MonitorNames.h).
  DesktopHost(const DesktopHostOptions& options, DesktopSurface surface, PlacementListener listener = {},
              std::unique_ptr<MutterDisplayConfig> mutter = nullptr);
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Reads the placements, shows the widgets and asks every provider.
  void start();
  // Asks the widgets of `kind` (empty: all) for new timelines.
  void reload(const std::string& kind, ReloadReason reason);
  // Reads the placement file again and places every widget anew.
  void replace();
  nlohmann::ordered_json status() const;
  // The GNOME Shell extension has the window named `window` on the bus at `position` (points
  // from the corner of its monitor).
  void windowMoved(const std::string& window, Point position);
  // The GNOME Shell extension tells the monitors' work areas: the widgets are placed again inside
  // them when they changed.
  void shellWorkAreasTold(std::vector<ShellWorkArea> told);

 private:
  struct Shown {
    PlacedWidget placement;
    const WidgetConfiguration* widget = nullptr;
    std::unique_ptr<WidgetWindow> window;
    std::optional<Timeline<AnyEntry>> timeline;
    Date requestedAt;
    TimelineSchedule schedule;
    std::optional<std::size_t> shownIndex;
    std::optional<std::string> link;                // where a click on what is shown goes
    std::optional<Date> pendingAt;                  // a request wanted, to be made then
    std::optional<ValueFingerprint> documentAsked;  // the document as the last request found it
    ReloadReason pendingReason = ReloadReason::request;
    WidgetStatus status;
    std::string windowPath;  // its name on the session bus
  };

  Date now() const;
  ColorScheme scheme() const;
  std::vector<Monitor> monitors(std::vector<GdkMonitor*>& gdkMonitors) const;
  void placeAll(bool requestNew);
  // The widgets' windows that are on the screen now.
  std::vector<GdkWindow*> mappedWindows() const;
  // A widget dragged by `offset` points: its new place, on the monitor under it, snapped and
  // written to desktop.ini, which brings it there.
  void drop(const Shown& dragged, Point offset);
  void request(Shown& shown, ReloadReason reason);
  void showEntry(Shown& shown);
  // Draws the entry `shown` holds, in the current scheme, and says what it shows to assistive
  // technologies.
  void present(Shown& shown);
  void redrawAll();
  void afterDraw();
  static WidgetTimes timesOf(const Shown& shown);
  // Does what is due for each widget (see workDueAt), then sets the timer for the next moment.
  void tick();
  void arm();
  // Looks at the documents that may have changed (`committed`: the store says something was
  // committed since the last look) and asks their widgets again.
  StoreLookResult checkStore(bool committed);
  void openLink(const Shown& shown) const;
  // The gallery, in this process and with the host's options; the one open, when there is one.
  void openGallery();

  const DesktopHostOptions& options_;
  DesktopSurface surface_;
  PlacementListener listener_;
  long windowsMade_ = 0;
  std::chrono::microseconds clockOffset_{0};
  std::vector<std::unique_ptr<Shown>> shown_;
  std::map<std::string, std::optional<ValueFingerprint>> documents_;  // by kind, as last seen
  std::map<std::string, bool> documentsToLook_;                       // by kind: a commit since it was last looked at
  Date zoneChangedAt_;
  std::unique_ptr<WallClockTimer> timer_;
  std::unique_ptr<StoreMonitor> storeMonitor_;
  std::unique_ptr<ColorSchemeSource> schemeSource_;
  std::unique_ptr<PlacementFileMonitor> placementMonitor_;
  std::unique_ptr<ZoneFileMonitor> zoneMonitor_;
  std::unique_ptr<SleepMonitor> sleepMonitor_;
  std::unique_ptr<MutterDisplayConfig> mutter_;
  // The work areas as the GNOME Shell extension last told them, which GDK on Wayland does not.
  std::vector<ShellWorkArea> shellWorkAreas_;
  std::unique_ptr<MonitorChanges> monitorChanges_;
  // On X11: the widgets kept above other programs' desktop windows.
  std::unique_ptr<X11StackingWatcher> stacking_;
  // The next placement, on the next turn of the main loop.
  NextTurnCall placement_{[this] { placeAll(false); }};
  std::unique_ptr<GalleryWindow> gallery_;
  NextTurnCall closeGallery_{[this] { gallery_.reset(); }};
  SourceId trim_;
  bool trimmed_ = false;
  bool placing_ = false;
};

}  // namespace olvero
