#include "desktop/gtk/DesktopHost.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "desktop/CallbackEdge.h"
#include "desktop/DroppedWidget.h"
#include "desktop/PlacementFile.h"
#include "desktop/ShownWidgets.h"
#include "desktop/WidgetLink.h"
#include "desktop/WorkArea.h"
#include "desktop/gtk/DesktopNotification.h"
#include "desktop/gtk/MonitorNames.h"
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

DesktopHost::DesktopHost(const DesktopHostOptions& options, DesktopSurface surface, PlacementListener listener,
                         std::unique_ptr<MutterDisplayConfig> mutter)
    : options_(options), surface_(surface), listener_(std::move(listener)), mutter_(std::move(mutter)) {
  if (options.startAt) clockOffset_ = *options.startAt - systemNow();
}

Date DesktopHost::now() const { return systemNow() + clockOffset_; }

ColorScheme DesktopHost::scheme() const { return ColorSchemeSource::chosen(options_.scheme, schemeSource_.get()); }

void DesktopHost::start() {
  if (options_.scheme == SchemeChoice::system) {
    schemeSource_ = std::make_unique<ColorSchemeSource>([this](ColorScheme) { redrawAll(); });
  }
  timer_ = std::make_unique<WallClockTimer>([this] { tick(); }, [this] { tick(); });
  if (options_.storeFile) {
    // Its callback is guarded here: a failed read of the store is not to unwind into GLib.
    storeMonitor_ = std::make_unique<StoreMonitor>(*options_.storeFile, [this](bool committed) {
      return atCallbackEdge("following the store", StoreLookResult{}, [&] { return checkStore(committed); });
    });
    if (!storeMonitor_->watching()) {
      std::cerr << "olvero-widgets: cannot watch " << options_.storeFile->parent_path().string()
                << ": the widgets follow the companion's writes only through `reload`\n";
    }
  }
  for (const WidgetConfiguration& widget : *options_.widgets) {
    const StoreLook look = options_.storedVersion ? options_.storedVersion(widget.kind) : StoreLook{};
    documents_[widget.kind] = documentChanged(std::nullopt, look) ? std::get<0>(look) : std::nullopt;
    documentsToLook_[widget.kind] = std::holds_alternative<StoreBusy>(look);
  }
  if (options_.placementFile) {
    placementMonitor_ =
        std::make_unique<PlacementFileMonitor>(*options_.placementFile, [this] { placement_.schedule(); });
  }
  if (options_.followsSystemZone) {
    zoneMonitor_ = std::make_unique<ZoneFileMonitor>("/etc", [this] {
      zoneChangedAt_ = now();
      reload("", ReloadReason::request);
    });
  }
  sleepMonitor_ = std::make_unique<SleepMonitor>([this] { tick(); });
  // In a GNOME session the widgets are placed again once mutter's configuration is read anew:
  // placed before, they would find the monitors by their old names.
  if (mutter_) mutter_->follow([this] { placement_.schedule(); });
  monitorChanges_ = std::make_unique<MonitorChanges>(gdk_display_get_default(), [this] {
    if (mutter_) {
      mutter_->monitorsChanged();
    } else {
      placement_.schedule();
    }
  });
  if (surface_ == DesktopSurface::x11) {
    stacking_ = std::make_unique<X11StackingWatcher>(gdk_display_get_default_screen(gdk_display_get_default()),
                                                     [this] { return mappedWindows(); });
  }
  placeAll(true);
}

std::vector<Monitor> DesktopHost::monitors(std::vector<GdkMonitor*>& gdkMonitors) const {
  GdkDisplay* display = gdk_display_get_default();
  std::vector<Monitor> result;
  const std::optional<MutterDisplayState> unread;
  const std::optional<MutterDisplayState>& mutter = mutter_ ? mutter_->state() : unread;
  // Under the GNOME Shell extension mutter gives the outputs' sizes in device pixels unless it
  // lays monitors out in logical pixels: points are the monitor's scale of them.
  const bool logicalLayout = mutter.has_value() && mutter->logicalLayout;
  const bool devicePixels = surface_ == DesktopSurface::shellWindow && !logicalLayout;
  const std::vector<MonitorName> names = monitorNames(display, mutter);
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    const MonitorName& name = names[static_cast<std::size_t>(i)];
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    // On X11 what _NET_WORKAREA (or mutter's _GTK_WORKAREAS) leaves of the monitor; on Wayland
    // the whole monitor, and the compositor keeps layer surfaces clear of the panels' exclusive
    // zones itself (under the GNOME Shell extension, which places plain windows, what it tells
    // stands instead: see below).
    GdkRectangle work;
    gdk_monitor_get_workarea(monitor, &work);
    const double scale = devicePixels ? gdk_monitor_get_scale_factor(monitor) : 1;
    const auto rect = [scale](const GdkRectangle& r) {
      return Rect{{r.x / scale, r.y / scale}, {r.width / scale, r.height / scale}};
    };
    result.push_back({.connector = name.connector,
                      .area = rect(area),
                      .isPrimary = name.isPrimary,
                      .identity = name.identity,
                      .workArea = rect(work)});
    gdkMonitors.push_back(monitor);
  }
  if (mutter && !shellWorkAreas_.empty()) return withShellWorkAreas(std::move(result), *mutter, shellWorkAreas_);
  return result;
}

void DesktopHost::placeAll(bool requestNew) {
  // Showing a window can dispatch the display's events (gtk-layer-shell waits for the
  // compositor when it maps a layer surface), and with them a monitor's change: that one is
  // placed afterwards, never in the middle of this placement, which would make windows twice.
  if (placing_) {
    placement_.schedule();
    return;
  }
  placing_ = true;
  const auto file = readPlacements(options_.placementFile, *options_.widgets);
  const std::vector<PlacementRequest> requests = placementsToShow(file);
  std::vector<GdkMonitor*> gdkMonitors;
  const std::vector<Monitor> screens = monitors(gdkMonitors);
  const std::vector<PlacedWidget> placed = placeWidgets(requests, screens);

  std::vector<PlacedWidget> before;
  before.reserve(shown_.size());
  for (const auto& shown : shown_) before.push_back(shown->placement);
  // Where the compositor stacks and places windows itself, a new window would come on top of the
  // user's and take the focus: a widget of another size keeps its window.
  const bool keepWindows = surface_ == DesktopSurface::shellWindow || surface_ == DesktopSurface::plainWindow;
  const std::vector<std::optional<std::size_t>> continued =
      continuedWidgets(before, placed, keepWindows ? SizeChange::sameWindow : SizeChange::newWindow);

  std::vector<std::unique_ptr<Shown>> kept;
  for (std::size_t index = 0; index < placed.size(); ++index) {
    const PlacedWidget& placement = placed[index];
    std::unique_ptr<Shown> shown;
    const bool isNew = !continued[index];
    if (isNew) {
      shown = std::make_unique<Shown>();
      const auto widget = std::find_if(options_.widgets->begin(), options_.widgets->end(),
                                       [&](const WidgetConfiguration& w) { return w.kind == placement.kind; });
      shown->widget = &*widget;
      Shown* raw = shown.get();
      shown->window = std::make_unique<WidgetWindow>(
          placement.name, surface_, placement.family, options_.localization,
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
                                                        .localization = &options_.localization,
                                                        .addWidgets = [this] { openGallery(); }});
                                      },
                                  .onDrop = [this, raw](Point offset) { drop(*raw, offset); },
                                  .onDragged =
                                      [this, raw](Point position) {
                                        if (listener_.dragged)
                                          listener_.dragged(raw->windowPath, raw->placement.monitor, position);
                                      },
                                  .onClosed = [this] { placement_.schedule(); }});
      if (surface_ == DesktopSurface::shellWindow) {
        shown->windowPath = std::string(kDesktopObjectPath) + "/window/" + std::to_string(++windowsMade_);
        shown->window->nameOnBus(shown->windowPath, listener_.busName);
      }
    } else {
      shown = std::move(shown_[*continued[index]]);
    }
    const bool resized = !isNew && shown->placement.family != placement.family;
    if (resized) shown->window->resize(placement.family);
    shown->placement = placement;
    const auto monitor = std::find_if(screens.begin(), screens.end(),
                                      [&](const Monitor& m) { return m.connector == placement.monitor; });
    shown->window->place(gdkMonitors[static_cast<std::size_t>(monitor - screens.begin())], placement.position,
                         placement.frame);
    if (isNew || resized) request(*shown, requestNew ? ReloadReason::start : ReloadReason::placement);
    kept.push_back(std::move(shown));
  }
  shown_ = std::move(kept);
  placing_ = false;
  arm();
  if (listener_.placed) listener_.placed();
}

void DesktopHost::replace() { placeAll(false); }

std::vector<GdkWindow*> DesktopHost::mappedWindows() const {
  std::vector<GdkWindow*> windows;
  for (const auto& shown : shown_) {
    // Empty while a placement moves it, or a widget window between its unmapping and its remaking.
    if (!shown || !shown->window || !gtk_widget_get_mapped(shown->window->widget())) continue;
    windows.push_back(gtk_widget_get_window(shown->window->widget()));
  }
  return windows;
}

void DesktopHost::afterDraw() {
  if (trimmed_ ||
      !std::all_of(shown_.begin(), shown_.end(), [](const auto& shown) { return shown->status.draws > 0; })) {
    return;
  }
  trimmed_ = true;
  // Starting up (the toolkit, fontconfig's configuration, the first layouts) leaves megabytes
  // of freed heap behind; give them back once every widget is on the screen.
  trim_.reset(g_idle_add(
      [](gpointer self) noexcept -> gboolean {
        static_cast<DesktopHost*>(self)->trim_.release();
        malloc_trim(0);
        return G_SOURCE_REMOVE;
      },
      this));
}

void DesktopHost::request(Shown& shown, ReloadReason reason) {
  const Date at = now();
  // Held by another process, the store would make the provider wait for it and then answer
  // with nothing: the widget keeps what it shows and is asked again later.
  if (options_.storeHeld && options_.storeHeld()) {
    shown.pendingAt = at + kMinimumRequestInterval;
    shown.pendingReason = reason;
    return;
  }
  shown.documentAsked = documents_[shown.placement.kind];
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
  shown.status.entryDate = shown.timeline->entries[*shown.shownIndex].date;
  present(shown);
}

void DesktopHost::present(Shown& shown) {
  if (!shown.timeline || !shown.shownIndex) return;
  const AnyEntry& entry = shown.timeline->entries[*shown.shownIndex];
  const EnvironmentValues environment = options_.environment(scheme(), shown.placement.family);
  try {
    const nlohmann::ordered_json encoded = shown.widget->encodeEntry(entry);
    shown.status.itemCount = entryItemCount(encoded);
    View view = shown.widget->content(entry, environment);
    const WidgetAccessibility spoken =
        widgetAccessibility(shown.widget->displayName, view, encoded, options_.localization);
    shown.link = widgetLink(view);
    shown.window->setContent(std::move(view), environment, spoken);
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets: " << shown.placement.kind << ": " << error.what() << '\n';
  }
}

void DesktopHost::redrawAll() {
  for (auto& shown : shown_) present(*shown);
}

void DesktopHost::reload(const std::string& kind, ReloadReason reason) {
  // A request from outside (a write's own, `reload`) may come before the store's change has
  // been seen: looked at first, the change and the request are one request.
  if (reason == ReloadReason::request && storeMonitor_) storeMonitor_->lookNow();
  const Date at = now();
  for (auto& shown : shown_) {
    if (!kind.empty() && shown->placement.kind != kind) continue;
    const bool changed = reason != ReloadReason::request || shown->documentAsked != documents_[shown->placement.kind] ||
                         zoneChangedAt_ > shown->requestedAt;
    const auto when = requestAt(shown->timeline ? std::optional(shown->requestedAt) : std::nullopt, changed, at);
    if (when && (!shown->pendingAt || *when < *shown->pendingAt)) {
      shown->pendingAt = when;
      shown->pendingReason = reason;
    }
  }
  tick();
}

WidgetTimes DesktopHost::timesOf(const Shown& shown) {
  return {.pendingAt = shown.pendingAt,
          .pendingReason = shown.pendingReason,
          .schedule = shown.timeline ? std::optional(shown.schedule) : std::nullopt};
}

void DesktopHost::tick() {
  const Date at = now();
  for (auto& shown : shown_) {
    const DueWork due = workDueAt(timesOf(*shown), at);
    switch (due.kind) {
      case DueWork::Kind::request: request(*shown, due.reason); break;
      case DueWork::Kind::nextEntry:
        showEntry(*shown);
        shown->status.lastReload = WidgetStatus::Reload{ReloadReason::entry, at};
        break;
      case DueWork::Kind::nothing: break;
    }
  }
  arm();
}

void DesktopHost::arm() {
  std::vector<WidgetTimes> times;
  times.reserve(shown_.size());
  for (const auto& shown : shown_) times.push_back(timesOf(*shown));
  if (const std::optional<Date> wake = nextWakeUp(times)) timer_->setAt(*wake - clockOffset_);
}

StoreLookResult DesktopHost::checkStore(bool committed) {
  StoreLookResult result;
  if (!options_.storedVersion) return result;
  const Date at = now();
  for (auto& [kind, last] : documents_) {
    bool& toLook = documentsToLook_[kind];
    toLook = toLook || committed;
    if (!toLook) continue;
    std::vector<std::optional<Date>> lastRequests;
    for (const auto& shown : shown_) {
      if (shown->placement.kind != kind) continue;
      lastRequests.push_back(shown->timeline ? std::optional(shown->requestedAt) : std::nullopt);
    }
    if (const Date readAt = documentReadAt(lastRequests, at); readAt > at) {
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(readAt - at);
      result.deferredBy = result.deferredBy ? std::min(*result.deferredBy, wait) : wait;
      continue;
    }
    const StoreLook look = options_.storedVersion(kind);
    if (std::holds_alternative<StoreBusy>(look)) {
      result.busy = true;
      continue;
    }
    toLook = false;
    if (!documentChanged(last, look)) continue;
    last = std::get<0>(look);
    reload(kind, ReloadReason::store);
  }
  return result;
}

void DesktopHost::openLink(const Shown& shown) const {
  if (!shown.link) return;
  const std::string& link = *shown.link;
  const GObjectRef<GdkAppLaunchContext> context(gdk_display_get_app_launch_context(gdk_display_get_default()));
  GlibError error;
  if (!g_app_info_launch_default_for_uri(link.c_str(), G_APP_LAUNCH_CONTEXT(context.get()), error.out())) {
    const std::string scheme = link.substr(0, link.find(':'));
    std::cerr << "olvero-widgets: cannot open " << link << ": no application handles x-scheme-handler/" << scheme
              << " (" << error.message() << ")\n";
  }
}

void DesktopHost::openGallery() {
  if (gallery_) {
    gallery_->present();
    return;
  }
  try {
    gallery_ = std::make_unique<GalleryWindow>(options_, [this] { closeGallery_.schedule(); });
  } catch (const std::exception& error) {
    // Asked for from the desktop, where stderr is seen by no one.
    std::cerr << "olvero-widgets: cannot open the gallery: " << error.what() << '\n';
    showDesktopNotification("Cannot open the widget gallery", error.what());
  }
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
    status.workArea = shown->placement.workArea;
    // A plain window goes where the compositor puts it, not where the host asked.
    status.placed = surface_ != DesktopSurface::plainWindow;
    status.window = shown->windowPath;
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

void DesktopHost::windowMoved(const std::string& window, Point position) {
  for (const auto& shown : shown_) {
    if (shown && !shown->windowPath.empty() && shown->windowPath == window) shown->window->moved(position);
  }
}

void DesktopHost::shellWorkAreasTold(std::vector<ShellWorkArea> told) {
  // Told again whenever mutter's work areas change, or the extension's host is new: only a change
  // places the widgets again.
  if (told == shellWorkAreas_) return;
  shellWorkAreas_ = std::move(told);
  placement_.schedule();
}

void DesktopHost::drop(const Shown& dragged, Point offset) {
  // The compositor did not move the window with the pointer: no place to keep.
  if (surface_ == DesktopSurface::plainWindow) return;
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
                                              placementArea(target), others, moved);
  if (result.problem) {
    std::cerr << "olvero-widgets: the widget's new place is not kept: " << *result.problem << '\n';
    // Back where the file has it.
    placeAll(false);
  }
}

}  // namespace olvero
