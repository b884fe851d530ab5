#include "desktop/gtk/DesktopHost.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "desktop/DroppedWidget.h"
#include "desktop/PlacementFile.h"
#include "desktop/WidgetLink.h"
#include "desktop/gtk/GdkMonitorIdentity.h"
#include "desktop/gtk/MonitorConnector.h"
#include "desktop/gtk/WidgetMenu.h"

namespace olvero {
namespace {

// After a request the extension failed, the widget is asked again this much later.
constexpr std::chrono::minutes kRetryAfterFault{1};

Date systemNow() { return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()); }

std::size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0;
  std::size_t resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::optional<PlacementFile> readPlacements(const std::optional<std::filesystem::path>& path,
                                            const std::vector<WidgetConfiguration>& widgets) {
  if (!path) return std::nullopt;
  std::vector<std::string> kinds;
  kinds.reserve(widgets.size());
  for (const WidgetConfiguration& widget : widgets) kinds.push_back(widget.kind);
  auto placements = readPlacementFileAt(*path, kinds);
  for (const std::string& problem : placements ? placements->problems : std::vector<std::string>()) {
    std::cerr << "olvero-widgets: " << path->string() << ": " << problem << " (left out)\n";
  }
  return placements;
}

}  // namespace

DesktopHost::DesktopHost(const DesktopHostOptions& options, DesktopSurface surface)
    : options_(options), surface_(surface) {
  if (options.startAt) clockOffset_ = *options.startAt - systemNow();
}

DesktopHost::~DesktopHost() {
  GdkDisplay* display = gdk_display_get_default();
  for (const gulong handler : displayHandlers_) g_signal_handler_disconnect(display, handler);
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    g_signal_handlers_disconnect_by_data(gdk_display_get_monitor(display, i), this);
  }
  if (placementSource_) g_source_remove(placementSource_);
  if (cancelSystemBus_) {
    g_cancellable_cancel(cancelSystemBus_);
    g_object_unref(cancelSystemBus_);
  }
  if (sleepSubscription_) g_dbus_connection_signal_unsubscribe(systemBus_, sleepSubscription_);
  if (systemBus_) g_object_unref(systemBus_);
  for (GFileMonitor* monitor : {placementMonitor_, zoneMonitor_}) {
    if (monitor) {
      g_file_monitor_cancel(monitor);
      g_object_unref(monitor);
    }
  }
}

Date DesktopHost::now() const { return systemNow() + clockOffset_; }

ColorScheme DesktopHost::scheme() const {
  switch (options_.scheme) {
    case SchemeChoice::light: return ColorScheme::light;
    case SchemeChoice::dark: return ColorScheme::dark;
    case SchemeChoice::system: break;
  }
  return schemeSource_ ? schemeSource_->scheme() : ColorScheme::light;
}

void DesktopHost::start() {
  if (options_.scheme == SchemeChoice::system) {
    schemeSource_ = std::make_unique<ColorSchemeSource>([this](ColorScheme) { redrawAll(); });
  }
  timer_ = std::make_unique<WallClockTimer>([this] { tick(); }, [this] { tick(); });
  if (options_.storeFile) {
    storeMonitor_ = std::make_unique<StoreMonitor>(*options_.storeFile, [this] { checkStore(); });
    if (!storeMonitor_->watching()) {
      std::cerr << "olvero-widgets: cannot watch " << options_.storeFile->parent_path().string()
                << ": the widgets follow the companion's writes only through `reload`\n";
    }
  }
  for (const WidgetConfiguration& widget : *options_.widgets) {
    documents_[widget.kind] = options_.storedDocument ? options_.storedDocument(widget.kind) : std::nullopt;
  }
  if (options_.placementFile) {
    // Made if missing: GLib watches a file whose folder does not exist by looking again every
    // few seconds, and the host is not to wake without cause.
    std::error_code error;
    std::filesystem::create_directories(options_.placementFile->parent_path(), error);
    GFile* file = g_file_new_for_path(options_.placementFile->c_str());
    placementMonitor_ = g_file_monitor_file(file, G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr);
    g_object_unref(file);
    if (placementMonitor_) {
      g_signal_connect(placementMonitor_, "changed", G_CALLBACK(&DesktopHost::onPlacementFileChanged), this);
    }
  }
  if (options_.followsSystemZone) {
    GFile* etc = g_file_new_for_path("/etc");
    zoneMonitor_ = g_file_monitor_directory(etc, G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr);
    g_object_unref(etc);
    if (zoneMonitor_) g_signal_connect(zoneMonitor_, "changed", G_CALLBACK(&DesktopHost::onZoneFileChanged), this);
  }
  // After a suspend, look at the clock again. The system bus may be missing (containers, CI).
  // Asked for without waiting: the widgets need not wait for it to show.
  cancelSystemBus_ = g_cancellable_new();
  g_bus_get(G_BUS_TYPE_SYSTEM, cancelSystemBus_, &DesktopHost::onSystemBus, this);
  GdkDisplay* display = gdk_display_get_default();
  displayHandlers_.push_back(
      g_signal_connect(display, "monitor-added", G_CALLBACK(&DesktopHost::onMonitorAdded), this));
  displayHandlers_.push_back(
      g_signal_connect(display, "monitor-removed", G_CALLBACK(&DesktopHost::onMonitorsChanged), this));
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) watchGeometry(gdk_display_get_monitor(display, i));
  placeAll(true);
}

std::vector<Monitor> DesktopHost::monitors(std::vector<GdkMonitor*>& gdkMonitors) const {
  GdkDisplay* display = gdk_display_get_default();
  std::vector<Monitor> result;
  const int count = gdk_display_get_n_monitors(display);
  for (int i = 0; i < count; ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    result.push_back({.connector = monitorConnector(monitor, i),
                      .area = {{static_cast<double>(area.x), static_cast<double>(area.y)},
                               {static_cast<double>(area.width), static_cast<double>(area.height)}},
                      .isPrimary = static_cast<bool>(gdk_monitor_is_primary(monitor)),
                      .identity = monitorIdentity(monitor)});
    gdkMonitors.push_back(monitor);
  }
  return result;
}

void DesktopHost::placeAll(bool requestNew) {
  // Showing a window can dispatch the display's events (gtk-layer-shell waits for the
  // compositor when it maps a layer surface), and with them a monitor's change: that one is
  // placed afterwards, never in the middle of this placement, which would make windows twice.
  if (placing_) {
    schedulePlacement();
    return;
  }
  placing_ = true;
  const auto file = readPlacements(options_.placementFile, *options_.widgets);
  const std::vector<PlacementRequest> requests = placementsToShow(file);
  std::vector<GdkMonitor*> gdkMonitors;
  const std::vector<Monitor> screens = monitors(gdkMonitors);
  const std::vector<PlacedWidget> placed = placeWidgets(requests, screens);

  std::vector<std::unique_ptr<Shown>> kept;
  for (const PlacedWidget& placement : placed) {
    auto same = std::find_if(shown_.begin(), shown_.end(), [&](const std::unique_ptr<Shown>& shown) {
      return shown && shown->placement.name == placement.name && shown->placement.kind == placement.kind &&
             shown->placement.family == placement.family;
    });
    std::unique_ptr<Shown> shown;
    const bool isNew = same == shown_.end();
    if (isNew) {
      shown = std::make_unique<Shown>();
      const auto widget = std::find_if(options_.widgets->begin(), options_.widgets->end(),
                                       [&](const WidgetConfiguration& w) { return w.kind == placement.kind; });
      shown->widget = &*widget;
      Shown* raw = shown.get();
      shown->window = std::make_unique<WidgetWindow>(
          surface_, placement.family, options_.localization,
          WidgetWindow::Callbacks{.onDrawn =
                                      [this, raw](double milliseconds) {
                                        raw->status.draws += 1;
                                        raw->status.lastDraw = WidgetStatus::Draw{now(), milliseconds};
                                        afterDraw();
                                      },
                                  .onClick = [this, raw] { openLink(*raw); },
                                  .onMenu =
                                      [this, raw](const GdkEvent* event) {
                                        showWidgetMenu(raw->window->widget(), event,
                                                       {.name = raw->placement.name,
                                                        .family = raw->placement.family,
                                                        .supported = raw->widget->supportedFamilies,
                                                        .placementFile = options_.placementFile,
                                                        .localization = &options_.localization});
                                      },
                                  .onDrop = [this, raw](Point offset) { drop(*raw, offset); },
                                  .onClosed = [this] { schedulePlacement(); }});
    } else {
      shown = std::move(*same);
    }
    shown->placement = placement;
    const auto monitor = std::find_if(screens.begin(), screens.end(),
                                      [&](const Monitor& m) { return m.connector == placement.monitor; });
    shown->window->place(gdkMonitors[static_cast<std::size_t>(monitor - screens.begin())], placement.position,
                         placement.frame);
    if (isNew) request(*shown, requestNew ? ReloadReason::start : ReloadReason::placement);
    kept.push_back(std::move(shown));
  }
  shown_ = std::move(kept);
  placing_ = false;
  arm();
}

void DesktopHost::schedulePlacement() {
  if (placementSource_) return;
  placementSource_ = g_idle_add(
      [](gpointer self) {
        auto* host = static_cast<DesktopHost*>(self);
        host->placementSource_ = 0;
        host->placeAll(false);
        return G_SOURCE_REMOVE;
      },
      this);
}

void DesktopHost::replace() { placeAll(false); }

void DesktopHost::afterDraw() {
  if (trimmed_ ||
      !std::all_of(shown_.begin(), shown_.end(), [](const auto& shown) { return shown->status.draws > 0; })) {
    return;
  }
  trimmed_ = true;
  // Starting up (the toolkit, fontconfig's configuration, the first layouts) leaves megabytes
  // of freed heap behind; give them back once every widget is on the screen.
  g_idle_add(
      [](gpointer) {
        malloc_trim(0);
        return G_SOURCE_REMOVE;
      },
      nullptr);
}

void DesktopHost::request(Shown& shown, ReloadReason reason) {
  const Date at = now();
  TimelineProviderContext context{.family = shown.placement.family,
                                  .isPreview = false,
                                  .now = [this] { return now(); },
                                  .defaults = options_.store};
  shown.requestedAt = at;
  shown.pendingAt.reset();
  shown.status.timelineRequests += 1;
  try {
    shown.timeline = shown.widget->timeline(context);
    shown.status.lastReload = WidgetStatus::Reload{reason, at};
    showEntry(shown);
  } catch (const std::exception& error) {
    // A fault of the extension: the widget keeps what it shows, and is asked again later.
    std::cerr << "olvero-widgets: " << shown.placement.kind << ": " << error.what() << '\n';
    shown.pendingAt = at + kRetryAfterFault;
    shown.pendingReason = reason;
  }
}

void DesktopHost::showEntry(Shown& shown) {
  std::vector<Date> dates;
  for (const AnyEntry& entry : shown.timeline->entries) dates.push_back(entry.date);
  shown.schedule = scheduleTimeline(dates, shown.timeline->policy.date, shown.requestedAt, now());
  shown.shownIndex = shown.schedule.entryIndex;
  if (!shown.shownIndex) return;
  const AnyEntry& entry = shown.timeline->entries[*shown.shownIndex];
  shown.status.entryDate = entry.date;
  const EnvironmentValues environment = options_.environment(scheme(), shown.placement.family);
  try {
    const nlohmann::ordered_json encoded = shown.widget->encodeEntry(entry);
    shown.status.itemCount = entryItemCount(encoded);
    View view = shown.widget->content(entry, environment);
    const WidgetAccessibility spoken =
        widgetAccessibility(shown.widget->displayName, view, encoded, options_.localization);
    shown.window->setContent(std::move(view), environment, spoken);
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets: " << shown.placement.kind << ": " << error.what() << '\n';
  }
}

void DesktopHost::redrawAll() {
  for (auto& shown : shown_) {
    if (!shown->timeline || !shown->shownIndex) continue;
    const AnyEntry& entry = shown->timeline->entries[*shown->shownIndex];
    const EnvironmentValues environment = options_.environment(scheme(), shown->placement.family);
    try {
      View view = shown->widget->content(entry, environment);
      const WidgetAccessibility spoken = widgetAccessibility(shown->widget->displayName, view,
                                                             shown->widget->encodeEntry(entry), options_.localization);
      shown->window->setContent(std::move(view), environment, spoken);
    } catch (const std::exception& error) {
      std::cerr << "olvero-widgets: " << shown->placement.kind << ": " << error.what() << '\n';
    }
  }
}

void DesktopHost::reload(const std::string& kind, ReloadReason reason) {
  const Date at = now();
  for (auto& shown : shown_) {
    if (!kind.empty() && shown->placement.kind != kind) continue;
    const Date when = earliestRequest(shown->timeline ? std::optional(shown->requestedAt) : std::nullopt, at);
    if (!shown->pendingAt || when < *shown->pendingAt) {
      shown->pendingAt = when;
      shown->pendingReason = reason;
    }
  }
  tick();
}

void DesktopHost::tick() {
  const Date at = now();
  for (auto& shown : shown_) {
    if (shown->pendingAt && at >= *shown->pendingAt) {
      request(*shown, shown->pendingReason);
    } else if (shown->timeline && at >= shown->schedule.nextReloadDate) {
      request(*shown, ReloadReason::policy);
    } else if (shown->timeline && shown->schedule.nextEntryDate && at >= *shown->schedule.nextEntryDate) {
      showEntry(*shown);
      shown->status.lastReload = WidgetStatus::Reload{ReloadReason::entry, at};
    }
  }
  arm();
}

void DesktopHost::arm() {
  std::optional<Date> wake;
  for (const auto& shown : shown_) {
    std::optional<Date> next = shown->pendingAt;
    if (shown->timeline) next = next ? std::min(*next, shown->schedule.wakeAt()) : shown->schedule.wakeAt();
    if (next && (!wake || *next < *wake)) wake = next;
  }
  if (wake) timer_->setAt(*wake - clockOffset_);
}

void DesktopHost::checkStore() {
  if (!options_.storedDocument) return;
  for (auto& [kind, last] : documents_) {
    auto current = options_.storedDocument(kind);
    if (current == last) continue;
    last = std::move(current);
    reload(kind, ReloadReason::store);
  }
}

void DesktopHost::openLink(const Shown& shown) const {
  if (!shown.timeline || !shown.shownIndex) return;
  const AnyEntry& entry = shown.timeline->entries[*shown.shownIndex];
  std::optional<std::string> link;
  try {
    link = widgetLink(shown.widget->content(entry, options_.environment(scheme(), shown.placement.family)));
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets: " << shown.placement.kind << ": " << error.what() << '\n';
  }
  if (!link) return;
  GdkAppLaunchContext* context = gdk_display_get_app_launch_context(gdk_display_get_default());
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(link->c_str(), G_APP_LAUNCH_CONTEXT(context), &error)) {
    const std::string scheme = link->substr(0, link->find(':'));
    std::cerr << "olvero-widgets: cannot open " << *link << ": no application handles x-scheme-handler/" << scheme
              << " (" << error->message << ")\n";
    g_error_free(error);
  }
  g_object_unref(context);
}

nlohmann::ordered_json DesktopHost::status() const {
  std::vector<WidgetStatus> widgets;
  for (const auto& shown : shown_) {
    WidgetStatus status = shown->status;
    status.name = shown->placement.name;
    status.kind = shown->placement.kind;
    status.family = shown->placement.family;
    status.monitor = shown->placement.monitor;
    status.x = shown->placement.position.x;
    status.y = shown->placement.position.y;
    status.scale = shown->window->scale();
    status.scheme = scheme();
    status.nextEntryDate = shown->timeline ? shown->schedule.nextEntryDate : std::nullopt;
    status.nextReloadDate = shown->pendingAt  ? shown->pendingAt
                            : shown->timeline ? std::optional(shown->schedule.nextReloadDate)
                                              : std::nullopt;
    widgets.push_back(std::move(status));
  }
  return desktopStatusJson(widgets, residentBytes());
}

void DesktopHost::watchGeometry(GdkMonitor* monitor) {
  // On Wayland a monitor is announced before its size and place are known (they follow in the
  // output's own events), and a new scale or mode changes them later: each time, the widgets
  // are placed again, or one returning to this monitor would stay clamped into an empty area.
  g_signal_connect(monitor, "notify::geometry", G_CALLBACK(&DesktopHost::onMonitorGeometry), this);
}

void DesktopHost::onMonitorAdded(GdkDisplay*, GdkMonitor* monitor, gpointer self) {
  auto* host = static_cast<DesktopHost*>(self);
  host->watchGeometry(monitor);
  host->schedulePlacement();
}

void DesktopHost::onMonitorsChanged(GdkDisplay*, GdkMonitor*, gpointer self) {
  static_cast<DesktopHost*>(self)->schedulePlacement();
}

void DesktopHost::onMonitorGeometry(GObject*, GParamSpec*, gpointer self) {
  static_cast<DesktopHost*>(self)->schedulePlacement();
}

void DesktopHost::onPlacementFileChanged(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent event, gpointer self) {
  if (event == G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT || event == G_FILE_MONITOR_EVENT_CREATED ||
      event == G_FILE_MONITOR_EVENT_DELETED || event == G_FILE_MONITOR_EVENT_MOVED_IN ||
      event == G_FILE_MONITOR_EVENT_RENAMED) {
    static_cast<DesktopHost*>(self)->schedulePlacement();
  }
}

void DesktopHost::onZoneFileChanged(GFileMonitor*, GFile* file, GFile* otherFile, GFileMonitorEvent event,
                                    gpointer self) {
  if (event == G_FILE_MONITOR_EVENT_ATTRIBUTE_CHANGED) return;
  const auto isZoneFile = [](GFile* changed) {
    if (!changed) return false;
    char* name = g_file_get_basename(changed);
    const bool zone = std::string_view(name) == "localtime" || std::string_view(name) == "timezone";
    g_free(name);
    return zone;
  };
  // timedatectl, dpkg and `ln -sf` make the new link under a temporary name and rename it over
  // localtime: the event names the temporary file, and localtime as the other.
  if (!isZoneFile(file) && !isZoneFile(otherFile)) return;
  // The day's end moved: the C library reads the new zone, and every widget asks again.
  tzset();
  static_cast<DesktopHost*>(self)->reload("", ReloadReason::request);
}

void DesktopHost::onSystemBus(GObject*, GAsyncResult* result, gpointer self) {
  GDBusConnection* bus = g_bus_get_finish(result, nullptr);
  if (!bus) return;  // none (containers, CI), or the host is going: no suspends to follow
  // GIO ends the process when a shared bus connection closes; the widgets outlive a restart of
  // the system bus, without suspends to follow until the next start.
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  auto* host = static_cast<DesktopHost*>(self);
  host->systemBus_ = bus;
  host->sleepSubscription_ = g_dbus_connection_signal_subscribe(
      bus, "org.freedesktop.login1", "org.freedesktop.login1.Manager", "PrepareForSleep", "/org/freedesktop/login1",
      nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &DesktopHost::onPrepareForSleep, host, nullptr);
}

void DesktopHost::onPrepareForSleep(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                    GVariant* parameters, gpointer self) {
  gboolean sleeping = FALSE;
  g_variant_get(parameters, "(b)", &sleeping);
  if (!sleeping) static_cast<DesktopHost*>(self)->tick();
}

void DesktopHost::drop(const Shown& dragged, Point offset) {
  std::vector<GdkMonitor*> gdkMonitors;
  const std::vector<Monitor> screens = monitors(gdkMonitors);
  const auto from = std::find_if(screens.begin(), screens.end(),
                                 [&](const Monitor& m) { return m.connector == dragged.placement.monitor; });
  if (from == screens.end()) {
    // Its monitor went away during the drag: back where the file has it.
    placeAll(false);
    return;
  }
  const Rect frame = dragged.placement.frame;
  const Rect dropped{{frame.origin.x + offset.x, frame.origin.y + offset.y}, frame.size};
  const std::size_t current = static_cast<std::size_t>(from - screens.begin());
  const Monitor& target = screens[monitorUnderDrop(dropped, current, screens)];
  // The other widgets on the monitor it lands on, to line up with.
  std::vector<Rect> others;
  for (const auto& shown : shown_) {
    if (!shown || shown.get() == &dragged || shown->placement.monitor != target.connector) continue;
    others.push_back({shown->placement.position, shown->placement.frame.size});
  }
  const Point proposed{dropped.origin.x - target.area.origin.x, dropped.origin.y - target.area.origin.y};
  const std::optional<std::string> moved =
      &target == &*from ? std::nullopt : std::optional(placementMonitorName(target, screens));
  const DropResult result = saveDroppedWidget(options_.placementFile, dragged.placement.name, proposed, frame.size,
                                              target.area.size, others, moved);
  if (result.problem) {
    std::cerr << "olvero-widgets: the widget's new place is not kept: " << *result.problem << '\n';
    // Back where the file has it.
    placeAll(false);
  }
}

}  // namespace olvero
