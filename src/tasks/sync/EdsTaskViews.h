#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tasks/sync/EdsTaskLists.h"

namespace olvero {

// An eds source kept current by Evolution Data Server: a client and a live view of all tasks
// per chosen task list, whose signals (tasks added, changed, removed) update the list's objects
// and call `onChange` on the main loop. Edits in Evolution, GNOME To Do or a synced account so
// arrive as they happen, without asking the daemons again. The registry's signals keep the
// chosen lists themselves current: a list added, enabled, renamed into `lists=`, disabled or
// removed while `sync` runs is followed, and a removed list's tasks go with it.
class EdsTaskViews {
 public:
  EdsTaskViews(const SourceConfig& source, std::function<void()> onChange);
  ~EdsTaskViews();
  EdsTaskViews(const EdsTaskViews&) = delete;
  EdsTaskViews& operator=(const EdsTaskViews&) = delete;

  SourceRead read(const UserZone& zone, Date now) const;

 private:
  struct List {
    EdsTaskViews* owner = nullptr;
    ECalClient* client = nullptr;
    ECalClientView* view = nullptr;
    GCancellable* connecting = nullptr;  // while the client connects
    EdsListObjects objects;
    std::string error;  // why the list gives no tasks
  };
  // What a connection started for a list added at run time carries to its end.
  struct Connecting {
    EdsTaskViews* owner;
    std::string uid;
    GCancellable* cancellable;
  };

  // Makes the lists those the registry holds now for the source: new ones are connected (at
  // once when `wait`, else in the background), gone ones are dropped. True when a list came
  // or went.
  bool follow(bool wait);
  void startView(List& list, EClient* client);
  static void closeList(List& list);

  static void onSourcesChanged(ESourceRegistry* registry, ESource* source, void* self) noexcept;
  static void onConnected(GObject* object, GAsyncResult* result, void* data) noexcept;
  static void onObjectsChanged(ECalClientView* view, const GSList* components, void* data) noexcept;
  static void onObjectsRemoved(ECalClientView* view, const GSList* ids, void* data) noexcept;

  SourceConfig source_;
  std::function<void()> onChange_;
  ESourceRegistry* registry_ = nullptr;
  std::map<std::string, std::unique_ptr<List>> lists_;  // by the list's UID
  std::vector<std::string> errors_;                     // the source's own: the registry, a name in `lists=`
};

}  // namespace olvero
