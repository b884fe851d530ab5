#pragma once

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopModuleApi.h"
#include "desktop/DesktopPlacement.h"
#include "desktop/DesktopStatus.h"
#include "desktop/TimelineSchedule.h"
#include "desktop/gtk/ColorSchemeSource.h"
#include "desktop/gtk/StoreMonitor.h"
#include "desktop/gtk/WallClockTimer.h"
#include "desktop/gtk/WidgetWindow.h"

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
  DesktopHost(const DesktopHostOptions& options, DesktopSurface surface);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Reads the placements, shows the widgets and asks every provider.
  void start();
  // Asks the widgets of `kind` (empty: all) for new timelines.
  void reload(const std::string& kind, ReloadReason reason);
  // Reads the placement file again and places every widget anew.
  void replace();
  nlohmann::ordered_json status() const;

 private:
  struct Shown {
    PlacedWidget placement;
    const WidgetConfiguration* widget = nullptr;
    std::unique_ptr<WidgetWindow> window;
    std::optional<Timeline<AnyEntry>> timeline;
    Date requestedAt;
    TimelineSchedule schedule;
    std::optional<std::size_t> shownIndex;
    std::optional<Date> pendingAt;                  // a request wanted, to be made then
    std::optional<ValueFingerprint> documentAsked;  // the document as the last request found it
    ReloadReason pendingReason = ReloadReason::request;
    WidgetStatus status;
  };

  Date now() const;
  ColorScheme scheme() const;
  std::vector<Monitor> monitors(std::vector<GdkMonitor*>& gdkMonitors) const;
  void placeAll(bool requestNew);
  // A placement on the next turn of the main loop: the display's and the file's changes come
  // in bursts (a monitor's position, size and scale one by one), and may come while placing.
  void schedulePlacement();
  // A widget dragged by `offset` points: its new place, on the monitor under it, snapped and
  // written to desktop.ini, which brings it there.
  void drop(const Shown& dragged, Point offset);
  void request(Shown& shown, ReloadReason reason);
  void showEntry(Shown& shown);
  void redrawAll();
  void afterDraw();
  void tick();
  void arm();
  // Looks at the documents that may have changed (`committed`: the store says something was
  // committed since the last look) and asks their widgets again.
  StoreLookResult checkStore(bool committed);
  void openLink(const Shown& shown) const;
  void watchGeometry(GdkMonitor* monitor);
  static void onMonitorAdded(GdkDisplay*, GdkMonitor* monitor, gpointer self);
  static void onMonitorsChanged(GdkDisplay*, GdkMonitor*, gpointer self);
  static void onMonitorGeometry(GObject*, GParamSpec*, gpointer self);
  static void onPlacementFileChanged(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent event, gpointer self);
  static void onZoneFileChanged(GFileMonitor*, GFile* file, GFile* otherFile, GFileMonitorEvent event, gpointer self);
  static void onSystemBus(GObject*, GAsyncResult* result, gpointer self);
  static void onPrepareForSleep(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                GVariant* parameters, gpointer self);

  const DesktopHostOptions& options_;
  DesktopSurface surface_;
  std::chrono::microseconds clockOffset_{0};
  std::vector<std::unique_ptr<Shown>> shown_;
  std::map<std::string, std::optional<ValueFingerprint>> documents_;  // by kind, as last seen
  std::map<std::string, bool> documentsToLook_;                       // by kind: a commit since it was last looked at
  Date zoneChangedAt_;
  std::unique_ptr<WallClockTimer> timer_;
  std::unique_ptr<StoreMonitor> storeMonitor_;
  std::unique_ptr<ColorSchemeSource> schemeSource_;
  GFileMonitor* placementMonitor_ = nullptr;
  GFileMonitor* zoneMonitor_ = nullptr;
  GCancellable* cancelSystemBus_ = nullptr;
  GDBusConnection* systemBus_ = nullptr;
  guint sleepSubscription_ = 0;
  std::vector<gulong> displayHandlers_;
  bool trimmed_ = false;
  bool placing_ = false;
  guint placementSource_ = 0;
};

}  // namespace olvero
