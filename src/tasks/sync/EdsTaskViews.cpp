#include "tasks/sync/EdsTaskViews.h"

#include <libecal/libecal.h>

#include <iostream>

#include "tasks/sync/GErrorMessage.h"

namespace olvero {

EdsTaskViews::EdsTaskViews(const SourceConfig& source, std::function<void()> onChange)
    : onChange_(std::move(onChange)) {
  GError* error = nullptr;
  ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &error);
  if (registry == nullptr) {
    errors_.push_back("Evolution Data Server: " + takeErrorMessage(error));
    return;
  }
  for (ESource* chosen : chosenTaskLists(registry, source, errors_)) {
    auto list = std::make_unique<List>();
    list->owner = this;
    list->objects.name = e_source_get_display_name(chosen);
    EClient* client = e_cal_client_connect_sync(chosen, E_CAL_CLIENT_SOURCE_TYPE_TASKS, 30, nullptr, &error);
    g_object_unref(chosen);
    if (client == nullptr) {
      errors_.push_back("task list '" + list->objects.name + "': " + takeErrorMessage(error));
      continue;
    }
    list->client = E_CAL_CLIENT(client);
    if (!e_cal_client_get_view_sync(list->client, "#t", &list->view, nullptr, &error)) {
      errors_.push_back("task list '" + list->objects.name + "': " + takeErrorMessage(error));
      lists_.push_back(std::move(list));
      continue;
    }
    g_signal_connect(list->view, "objects-added", G_CALLBACK(onObjectsChanged), list.get());
    g_signal_connect(list->view, "objects-modified", G_CALLBACK(onObjectsChanged), list.get());
    g_signal_connect(list->view, "objects-removed", G_CALLBACK(onObjectsRemoved), list.get());
    e_cal_client_view_start(list->view, &error);
    if (error != nullptr) errors_.push_back("task list '" + list->objects.name + "': " + takeErrorMessage(error));
    lists_.push_back(std::move(list));
  }
  g_object_unref(registry);
}

EdsTaskViews::~EdsTaskViews() {
  for (const auto& list : lists_) {
    if (list->view != nullptr) {
      g_signal_handlers_disconnect_by_data(list->view, list.get());
      e_cal_client_view_stop(list->view, nullptr);
      g_object_unref(list->view);
    }
    if (list->client != nullptr) g_object_unref(list->client);
  }
}

SourceRead EdsTaskViews::read(const UserZone& zone, Date now) const {
  std::vector<const EdsListObjects*> objects;
  objects.reserve(lists_.size());
  for (const auto& list : lists_) objects.push_back(&list->objects);
  SourceRead read = readEdsObjects(objects, zone, now);
  read.errors.insert(read.errors.begin(), errors_.begin(), errors_.end());
  return read;
}

void EdsTaskViews::onObjectsChanged(ECalClientView* /*view*/, const GSList* components, void* data) noexcept {
  try {
    auto* list = static_cast<List*>(data);
    for (const GSList* item = components; item != nullptr; item = item->next) {
      auto* component = static_cast<ICalComponent*>(item->data);
      gchar* text = i_cal_component_as_ical_string(component);
      if (text == nullptr) continue;
      addEdsZones(list->client, text, list->objects);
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
