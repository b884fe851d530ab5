#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tasks/sync/EdsTaskLists.h"

namespace olvero {

// An eds source kept current by Evolution Data Server: a client and a live view of all tasks
// per chosen task list, whose signals (tasks added, changed, removed) update the list's objects
// and call `onChange` on the main loop. Edits in Evolution, GNOME To Do or a synced account so
// arrive as they happen, without asking the daemons again.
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
    EdsListObjects objects;
  };
  static void onObjectsChanged(ECalClientView* view, const GSList* components, void* data) noexcept;
  static void onObjectsRemoved(ECalClientView* view, const GSList* ids, void* data) noexcept;

  std::function<void()> onChange_;
  std::vector<std::unique_ptr<List>> lists_;
  std::vector<std::string> errors_;
};

}  // namespace olvero
