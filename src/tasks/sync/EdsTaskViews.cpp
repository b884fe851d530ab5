/*
 * Keeps one eds source's task lists live in memory. The constructor connects the lists chosen at
 * that moment synchronously through follow(true), then hooks the registry, whose signals run
 * follow(false) to connect later lists in the background and finish them in onConnected. Each
 * connected list gets a view from startView, whose signals fill or prune that list's objects map
 * and call onChange. read() hands the maps to readEdsObjects and puts the source's and lists'
 * errors first. Each List is owned by lists_ under its UID, and its address is the signal data, so
 * it must outlive its handlers.
 */
#include "tasks/sync/EdsTaskViews.h"

#include <libecal/libecal.h>

#include <iostream>
#include <set>

#include "tasks/sync/GErrorMessage.h"

namespace olvero {

EdsTaskViews::EdsTaskViews(const SourceConfig& source, std::function<void()> onChange)
    : source_(source), onChange_(std::move(onChange)) {
  GError* error = nullptr;
  registry_ = e_source_registry_new_sync(nullptr, &error);
  // Without a registry there are no lists and this one error; read() still works and the
  // destructor skips the registry.
  if (registry_ == nullptr) {
    errors_.push_back("Evolution Data Server: " + takeErrorMessage(error));
    return;
  }
  // The lists there are now are connected before the first document, so that it holds their
  // tasks; those that come later connect without holding the main loop.
  follow(true);
  for (const char* signal : {"source-added", "source-removed", "source-enabled", "source-disabled", "source-changed"}) {
    g_signal_connect(registry_, signal, G_CALLBACK(onSourcesChanged), this);
  }
}

EdsTaskViews::~EdsTaskViews() {
  // Handlers go first so no registry signal runs follow on an object being destroyed; lists are
  // closed before the registry they came from is released.
  if (registry_ != nullptr) g_signal_handlers_disconnect_by_data(registry_, this);
  for (const auto& [uid, list] : lists_) closeList(*list);
  if (registry_ != nullptr) g_object_unref(registry_);
}

void EdsTaskViews::closeList(List& list) {
  // A connection still under way ends as cancelled, and then touches nothing of this list.
  if (list.connecting != nullptr) {
    // The Connecting record holds its own reference to this cancellable, so unreffing here leaves
    // it alive for onConnected to test.
    g_cancellable_cancel(list.connecting);
    g_object_unref(list.connecting);
    list.connecting = nullptr;
  }
  if (list.view != nullptr) {
    // Disconnected before stopping, since the handlers' data is this List, which is about to be
    // emptied or freed.
    g_signal_handlers_disconnect_by_data(list.view, &list);
    e_cal_client_view_stop(list.view, nullptr);
    g_object_unref(list.view);
    list.view = nullptr;
  }
  if (list.client != nullptr) g_object_unref(list.client);
  list.client = nullptr;
}

bool EdsTaskViews::follow(bool wait) {
  std::vector<std::string> errors;
  // errors_ is replaced on every pass, so a name in lists= that matches now is no longer reported.
  const std::vector<ESource*> chosen = chosenTaskLists(registry_, source_, errors);
  errors_ = std::move(errors);
  bool changed = false;
  std::set<std::string> uids;
  for (ESource* source : chosen) {
    const std::string uid = e_source_get_uid(source);
    uids.insert(uid);
    const char* name = e_source_get_display_name(source);
    if (const auto kept = lists_.find(uid); kept != lists_.end()) {
      kept->second->objects.name = name ? name : uid;  // renamed lists are named anew
      g_object_unref(source);
      continue;
    }
    changed = true;
    auto list = std::make_unique<List>();
    list->owner = this;
    list->objects.name = name ? name : uid;
    if (wait) {
      GError* error = nullptr;
      // Not waiting for the backend to be connected (which no main loop runs yet to hear):
      // the view gives the list's tasks as the backend has them, and what it fetches later.
      EClient* client =
          e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_TASKS, static_cast<guint32>(-1), nullptr, &error);
      if (client == nullptr) {
        // A failed connect still leaves the list in lists_, with no objects and the error read()
        // reports.
        list->error = takeErrorMessage(error);
      } else {
        startView(*list, client);
      }
    } else {
      // The record carries the UID rather than the List, so onConnected looks the list up again
      // instead of holding its address.
      list->connecting = g_cancellable_new();
      e_cal_client_connect(source, E_CAL_CLIENT_SOURCE_TYPE_TASKS, static_cast<guint32>(-1), list->connecting,
                           onConnected, new Connecting{this, uid, G_CANCELLABLE(g_object_ref(list->connecting))});
    }
    g_object_unref(source);
    lists_.emplace(uid, std::move(list));
  }
  // Second pass: lists not chosen this time are closed and erased, and their objects leave the
  // next read.
  for (auto list = lists_.begin(); list != lists_.end();) {
    if (uids.contains(list->first)) {
      ++list;
      continue;
    }
    closeList(*list->second);
    list = lists_.erase(list);
    changed = true;
  }
  return changed;
}

void EdsTaskViews::startView(List& list, EClient* client) {
  list.client = E_CAL_CLIENT(client);
  GError* error = nullptr;
  // On failure client stays set, so closeList still releases it.
  if (!e_cal_client_get_view_sync(list.client, "#t", &list.view, nullptr, &error)) {
    list.error = takeErrorMessage(error);
    return;
  }
  g_signal_connect(list.view, "objects-added", G_CALLBACK(onObjectsChanged), &list);
  g_signal_connect(list.view, "objects-modified", G_CALLBACK(onObjectsChanged), &list);
  g_signal_connect(list.view, "objects-removed", G_CALLBACK(onObjectsRemoved), &list);
  e_cal_client_view_start(list.view, &error);
  if (error != nullptr) list.error = takeErrorMessage(error);
}

SourceRead EdsTaskViews::read(const UserZone& zone, Date now) const {
  std::vector<const EdsListObjects*> objects;
  objects.reserve(lists_.size());
  // Example: one unmatched name in errors_ and a list 'Home' with an error give that name's error,
  // then "task list 'Home': ...", both placed before anything readEdsObjects reports.
  std::vector<std::string> errors = errors_;
  for (const auto& [uid, list] : lists_) {
    objects.push_back(&list->objects);
    if (!list->error.empty()) errors.push_back("task list '" + list->objects.name + "': " + list->error);
  }
  SourceRead read = readEdsObjects(objects, zone, now);
  read.errors.insert(read.errors.begin(), errors.begin(), errors.end());
  return read;
}

void EdsTaskViews::onSourcesChanged(ESourceRegistry*, ESource*, void* self) noexcept {
  try {
    auto* views = static_cast<EdsTaskViews*>(self);
    // Only a list coming or going calls onChange_; a new list's objects arrive later through its
    // view's signals.
    if (views->follow(false)) views->onChange_();
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets: sync: " << error.what() << '\n';
  }
}

void EdsTaskViews::onConnected(GObject*, GAsyncResult* result, void* data) noexcept {
  // Owned here, so the record is freed on every return, cancelled or not.
  const std::unique_ptr<Connecting> connecting(static_cast<Connecting*>(data));
  GError* error = nullptr;
  EClient* client = e_cal_client_connect_finish(result, &error);
  // Cancelled: the list, and perhaps the views, are gone.
  const bool cancelled = g_cancellable_is_cancelled(connecting->cancellable);
  g_object_unref(connecting->cancellable);
  if (cancelled) {
    if (client != nullptr) g_object_unref(client);
    g_clear_error(&error);
    return;
  }
  try {
    EdsTaskViews* views = connecting->owner;
    List& list = *views->lists_.at(connecting->uid);
    g_clear_object(&list.connecting);
    if (client == nullptr) {
      list.error = takeErrorMessage(error);
    } else {
      views->startView(list, client);
    }
    // Its tasks come as the view's signals; a failure is told now.
    if (!list.error.empty()) views->onChange_();
  } catch (const std::exception& failure) {
    std::cerr << "olvero-widgets: sync: " << failure.what() << '\n';
  }
}

void EdsTaskViews::onObjectsChanged(ECalClientView* /*view*/, const GSList* components, void* data) noexcept {
  try {
    auto* list = static_cast<List*>(data);
    for (const GSList* item = components; item != nullptr; item = item->next) {
      auto* component = static_cast<ICalComponent*>(item->data);
      gchar* text = i_cal_component_as_ical_string(component);
      if (text == nullptr) continue;
      addEdsZones(list->client, text, list->objects);
      // Added and modified both land here: the same UID and recurrence id overwrite the earlier
      // text.
      list->objects.objects[edsObjectKey(component)] = text;
      g_free(text);
    }
    list->owner->onChange_();
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets: sync: " << error.what() << '\n';
  }
}

void EdsTaskViews::onObjectsRemoved(ECalClientView*, const GSList* ids, void* data) noexcept {
  try {
    auto* list = static_cast<List*>(data);
    auto& objects = list->objects.objects;
    for (const GSList* item = ids; item != nullptr; item = item->next) {
      auto* id = static_cast<ECalComponentId*>(item->data);
      const char* uid = e_cal_component_id_get_uid(id);
      const char* rid = e_cal_component_id_get_rid(id);
      // Keys are UID, newline, recurrence id. Example: uid a with rid R erases only "a\nR"; with
      // no rid every key starting "a\n" goes, and the newline keeps uid a from matching keys of
      // uid ab.
      const std::string prefix = std::string(uid ? uid : "") + '\n';
      if (rid != nullptr && *rid != '\0') {
        objects.erase(prefix + rid);
        continue;
      }
      // The series goes with its overrides.
      std::erase_if(objects, [&](const auto& object) { return object.first.starts_with(prefix); });
    }
    list->owner->onChange_();
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets: sync: " << error.what() << '\n';
  }
}

}  // namespace olvero
