/*
 * Runs a continuing sync on a GLib main loop. File watches, the midnight timer and the Evolution
 * views all call schedule(), which folds a burst into one idle refresh(). refresh reloads the
 * sources file, re-follows watches and views only when the configured sources change, reads every
 * source, reports only errors that changed, publishes the document and sets the timer for the next
 * local midnight. runSyncLoop builds a SyncLoop and blocks in run until SIGINT or SIGTERM.
 */
#include "tasks/sync/SyncLoop.h"

#include <glib-unix.h>
#include <malloc.h>

#include <csignal>
#include <map>
#include <memory>
#include <set>

#include "tasks/RemindersDocument.h"
#include "tasks/sync/EdsModuleApi.h"
#include "tasks/sync/FileWatches.h"
#include "tasks/sync/MidnightTimer.h"
#include "tasks/sync/SessionModuleApi.h"
#include "tasks/sync/SyncSession.h"

namespace olvero {
namespace {

using namespace std::chrono;

// What decides the watches and views: the sources as configured.
std::string configKey(const SourcesConfig& config) {
  std::string key;
  // Only name, type, path and lists enter the key, so editing any other setting rereads without
  // reopening views or watches.
  for (const SourceConfig& source : config.sources) {
    key += source.name + '\n' + std::string(toString(source.type)) + '\n' + source.path.string() + '\n';
    for (const std::string& list : source.lists) key += list + ';';
    key += '\n';
  }
  return key;
}

// A source's live Evolution views, made and read through the Evolution module.
class EdsViews {
 public:
  EdsViews(const SourceConfig& source, std::function<void()> onChange) {
    module_ = edsModule(error_);
    if (module_ != nullptr) views_ = module_->openViews(source, std::move(onChange));
  }
  ~EdsViews() {
    if (module_ != nullptr && views_ != nullptr) module_->closeViews(views_);
  }
  EdsViews(const EdsViews&) = delete;
  EdsViews& operator=(const EdsViews&) = delete;

  SourceRead read(const UserZone& zone, Date now) const {
    // A module that cannot load leaves views_ null, and each read then returns its error as the
    // only one.
    return module_ ? module_->readViews(views_, zone, now) : SourceRead{{}, {error_}};
  }

 private:
  const EdsModuleApi* module_ = nullptr;
  void* views_ = nullptr;
  std::string error_;
};

class SyncLoop {
 public:
  SyncLoop(const SyncSettings& settings, const SyncCallbacks& callbacks)
      : session_(settings),
        callbacks_(callbacks),
        loop_(g_main_loop_new(nullptr, FALSE)),
        watches_([this] { schedule(); }),
        timer_([this] { schedule(); }),
        edsAvailable_(!session_.settings.sourcesFile || !std::filesystem::exists(*session_.settings.sourcesFile)
                          ? edsRegistryOnBus()
                          : false) {}
  ~SyncLoop() {
    // Views are closed explicitly while the main loop still exists.
    eds_.clear();
    g_main_loop_unref(loop_);
  }
  SyncLoop(const SyncLoop&) = delete;
  SyncLoop& operator=(const SyncLoop&) = delete;

  int run() {
    const guint interrupt = g_unix_signal_add(SIGINT, onQuit, loop_);
    const guint terminate = g_unix_signal_add(SIGTERM, onQuit, loop_);
    // The first refresh runs before the loop starts, so the document is published and the watches
    // set at once.
    refresh();
    g_main_loop_run(loop_);
    g_source_remove(interrupt);
    g_source_remove(terminate);
    // A pending idle is removed so onIdle never runs with this object gone.
    if (pending_ != 0) g_source_remove(pending_);
    return 0;
  }

 private:
  static gboolean onQuit(gpointer loop) noexcept {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_CONTINUE;
  }

  // Events come in bursts (a sync tool writes a folder, an account refreshes a list): they are
  // gathered into one read once the main loop is idle.
  void schedule() {
    if (pending_ == 0) pending_ = g_idle_add(onIdle, this);
  }

  static gboolean onIdle(gpointer self) noexcept {
    auto* loop = static_cast<SyncLoop*>(self);
    // Cleared before refreshing, so an event arriving during refresh schedules another pass.
    loop->pending_ = 0;
    try {
      loop->refresh();
    } catch (const std::exception& error) {
      loop->callbacks_.report(std::string("sync: ") + error.what());
    }
    return G_SOURCE_REMOVE;
  }

  void follow(const SourcesConfig& config) {
    std::set<std::filesystem::path> files;
    std::set<std::filesystem::path> folders;
    if (session_.settings.sourcesFile) files.insert(*session_.settings.sourcesFile);
    // The system's zone, followed when it changes.
    if (session_.settings.timeZone.empty()) files.insert({"/etc/localtime", "/etc/timezone"});
    std::map<std::string, std::unique_ptr<EdsViews>> eds;
    for (const SourceConfig& source : config.sources) {
      if (source.type == SourceType::eds) {
        auto kept = eds_.find(source.name);
        // Views are kept by source name: an unchanged eds source keeps its live views, and those
        // left behind in the old eds_ are destroyed by the move below.
        eds[source.name] =
            kept != eds_.end() ? std::move(kept->second) : std::make_unique<EdsViews>(source, [this] { schedule(); });
        continue;
      }
      std::error_code error;
      // Only an existing ics directory is watched as a folder; every other path, missing ones
      // included, is watched as a file through its parent.
      if (source.type == SourceType::ics && std::filesystem::is_directory(source.path, error)) {
        folders.insert(source.path);
      } else {
        files.insert(source.path);
      }
    }
    eds_ = std::move(eds);
    watches_.watch(files, folders);
  }

  void report(const SyncResult& result) {
    std::map<std::string, std::vector<std::string>> now;
    for (const SourceState& source : result.sources) {
      const auto before = reported_.find(source.name);
      const bool wasFailing = before != reported_.end() && !before->second.empty();
      // Example: a source failing with x, then again with x, reports nothing the second time;
      // clean next, it reports "reads again"; failing with y after that, it reports y.
      if (source.errors.empty() && wasFailing) callbacks_.report(source.name + ": reads again");
      if (!source.errors.empty() && (before == reported_.end() || before->second != source.errors)) {
        for (const std::string& error : source.errors) callbacks_.report(source.name + ": " + error);
      }
      now[source.name] = source.errors;
    }
    // Sources absent from this result are forgotten.
    reported_ = std::move(now);
  }

  void refresh() {
    if (session_.settings.timeZone.empty()) session_.zone = UserZone::system();
    const LoadedSources loaded = loadSourcesFile(session_.settings.sourcesFile, edsAvailable_);
    if (!loaded.config) {
      // The last document stays: a sources.ini being edited never empties the widget.
      if (loaded.error != configError_) callbacks_.report(loaded.error + " (the document is kept as it is)");
      configError_ = loaded.error;
      // With no valid config, only the sources file and the zone files are watched, and only once,
      // so the file's next save is still seen.
      if (!followed_) follow({});
      followed_ = true;
      return;
    }
    configError_.clear();
    if (!loaded.note.empty() && loaded.note != note_) callbacks_.report(loaded.note);
    note_ = loaded.note;
    if (const std::string key = configKey(*loaded.config); !followed_ || key != key_) {
      follow(*loaded.config);
      key_ = key;
      followed_ = true;
    }
    const Date now = session_.now();
    const EdsSourceReader eds = [this](const SourceConfig& source, const UserZone& zone, Date at) {
      const auto views = eds_.find(source.name);
      return views == eds_.end() ? SourceRead{} : views->second->read(zone, at);
    };
    const SyncResult result = syncSources(*loaded.config, session_.zone, now, session_.formats, eds, &lastGood_);
    report(result);
    callbacks_.publish(result.document);
    // A read of many files leaves the heap's freed pages resident until the allocator reuses
    // them; a process that then sleeps for hours gives them back (0.7 MB after a thousand).
    malloc_trim(0);

    // The next local midnight, on the system's clock (the session's may have started elsewhere).
    const year_month_day today = localDay(now, session_.zone);
    const local_days tomorrow{(sys_days{today} + days{1}).time_since_epoch()};
    const Date midnight{session_.zone.instant(local_seconds{tomorrow})};
    const Date systemNow = time_point_cast<microseconds>(system_clock::now());
    // Only the distance to midnight comes from the session's clock; it is added to the system
    // clock's now, which the timer runs on. Example: at 22:30 local the timer fires 90 minutes of
    // system time later.
    timer_.setAt(systemNow + (midnight - now));
  }

  SyncSession session_;
  SyncCallbacks callbacks_;
  GMainLoop* loop_;
  FileWatches watches_;
  MidnightTimer timer_;
  bool edsAvailable_;
  std::map<std::string, std::unique_ptr<EdsViews>> eds_;
  LastGoodTasks lastGood_;
  std::map<std::string, std::vector<std::string>> reported_;
  std::string configError_;
  std::string note_;
  std::string key_;
  bool followed_ = false;
  guint pending_ = 0;
};

}  // namespace

int runSyncLoop(const SyncSettings& settings, const SyncCallbacks& callbacks) {
  SyncLoop loop(settings, callbacks);
  return loop.run();
}

}  // namespace olvero
