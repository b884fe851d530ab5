/*
 * Reads an eds source. It opens the source registry, picks the enabled task lists the config names
 * (or all of them when it names none), connects to each list and fetches all its components. Each
 * list's components, along with the definitions of zones the zone database lacks, are wrapped into
 * one VCALENDAR text for readIcsCalendar. Components are keyed by uid and recurrence id.
 * Connection and selection errors come ahead of parse errors, and a list that fails adds no tasks
 * while the others still do.
 */
#include "tasks/sync/EdsTaskLists.h"

#include <libecal/libecal.h>

#include <algorithm>
#include <memory>

#include "tasks/IcsCalendar.h"
#include "tasks/sync/GErrorMessage.h"

namespace olvero {

// The uid, a newline, then the recurrence id: uid "a" with recurrence 20261217T090000Z gives
// "a\n20261217T090000Z", and a master gives "a\n". An instance and its master thus keep separate
// keys.
std::string edsObjectKey(ICalComponent* component) {
  const char* uid = i_cal_component_get_uid(component);
  std::string key = uid ? uid : "";
  key += '\n';
  if (ICalTime* recurrence = i_cal_component_get_recurrenceid(component)) {
    if (!i_cal_time_is_null_time(recurrence)) {
      gchar* text = i_cal_time_as_ical_string(recurrence);
      key += text ? text : "";
      g_free(text);
    }
    g_object_unref(recurrence);
  }
  return key;
}

void addEdsZones(ECalClient* client, const std::string& object, EdsListObjects& list) {
  // Scans the raw text for every TZID parameter; each search resumes five characters past the last
  // match, just after "TZID=".
  for (std::size_t at = object.find("TZID="); at != std::string::npos; at = object.find("TZID=", at + 5)) {
    // The value ends at ':', ';' or a line end, so "DTSTART;TZID=Europe/Paris:20261217T090000"
    // gives "Europe/Paris".
    std::size_t end = object.find_first_of(":;\r\n", at + 5);
    std::string tzid = object.substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5);
    if (tzid.size() > 1 && tzid.front() == '"' && tzid.back() == '"') tzid = tzid.substr(1, tzid.size() - 2);
    // Zones the database knows, and zones this list has already seen, are not fetched; only the
    // others are asked of the backend.
    if (tzid.empty() || list.zones.contains(tzid) || UserZone::named(tzid)) continue;
    ICalTimezone* zone = nullptr;
    GError* error = nullptr;
    std::string definition;
    if (e_cal_client_get_timezone_sync(client, tzid.c_str(), &zone, nullptr, &error) && zone != nullptr) {
      if (ICalComponent* component = i_cal_timezone_get_component(zone)) {
        gchar* text = i_cal_component_as_ical_string(component);
        definition = text ? text : "";
        g_free(text);
        g_object_unref(component);
      }
    }
    g_clear_error(&error);
    // The zone is recorded even when fetching it fails, with an empty definition, so it is not
    // asked for again for this list.
    list.zones.emplace(tzid, definition);
  }
}

SourceRead readEdsObjects(const std::vector<const EdsListObjects*>& lists, const UserZone& zone, Date now) {
  SourceRead read;
  for (const EdsListObjects* list : lists) {
    // Each list becomes its own calendar, with its zones ahead of its objects, and both are in map
    // order.
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//olvero-widgets//sync//EN\r\n";
    for (const auto& [tzid, definition] : list->zones) text += definition;
    for (const auto& [key, object] : list->objects) text += object;
    text += "END:VCALENDAR\r\n";
    SourceRead one = readIcsCalendar(text, zone, now);
    read.tasks.insert(read.tasks.end(), std::make_move_iterator(one.tasks.begin()),
                      std::make_move_iterator(one.tasks.end()));
    for (std::string& error : one.errors) read.errors.push_back("task list '" + list->name + "': " + error);
    // The cap counts tasks across all lists read so far. Past kMostTasks, the whole source gives
    // no tasks and this single error, and earlier errors are dropped.
    if (read.tasks.size() > kMostTasks) return {{}, {"more than 100000 tasks: not read"}};
  }
  return read;
}

std::vector<ESource*> chosenTaskLists(ESourceRegistry* registry, const SourceConfig& source,
                                      std::vector<std::string>& errors) {
  GList* enabled = e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_TASK_LIST);
  std::vector<ESource*> chosen;
  // One flag per configured name, set when that name matches either the display name or the uid of
  // any enabled list.
  std::vector<bool> matched(source.lists.size(), false);
  for (GList* item = enabled; item != nullptr; item = item->next) {
    auto* list = E_SOURCE(item->data);
    const char* name = e_source_get_display_name(list);
    const char* uid = e_source_get_uid(list);
    bool wanted = source.lists.empty();
    for (std::size_t i = 0; i < source.lists.size(); ++i) {
      if (source.lists[i] == (name ? name : "") || source.lists[i] == (uid ? uid : "")) wanted = matched[i] = true;
    }
    // Each chosen list takes a reference, which readEdsTaskLists drops after reading.
    if (wanted) chosen.push_back(E_SOURCE(g_object_ref(list)));
  }
  g_list_free_full(enabled, g_object_unref);
  for (std::size_t i = 0; i < source.lists.size(); ++i) {
    if (!matched[i]) errors.push_back("no enabled task list named '" + source.lists[i] + "'");
  }
  return chosen;
}

namespace {

struct Connecting {
  GMainLoop* loop;
  EClient* client = nullptr;
  GError* error = nullptr;
};

// Runs from a C callback, so nothing may be thrown out of it.
void onConnected(GObject*, GAsyncResult* result, void* data) noexcept {
  auto* connecting = static_cast<Connecting*>(data);
  connecting->client = e_cal_client_connect_finish(result, &connecting->error);
  // Quitting returns control from g_main_loop_run in connectedClient, which is why the stack-held
  // Connecting stays valid until the callback has run.
  g_main_loop_quit(connecting->loop);
}

// A list's client, once its backend is connected (a CalDAV list has fetched what changed on
// its server), or after 30 s in its offline state. The backend tells that it is connected as a
// D-Bus signal, which only a running main loop hears: the synchronous call, run where nothing
// runs one, always waited the whole 30 s.
EClient* connectedClient(ESource* list, GError** error) {
  // The default context, where the registry tells the source's connection status.
  Connecting connecting{g_main_loop_new(nullptr, FALSE)};
  // 30 is the number of seconds to wait for the backend to report that it is connected.
  e_cal_client_connect(list, E_CAL_CLIENT_SOURCE_TYPE_TASKS, 30, nullptr, onConnected, &connecting);
  g_main_loop_run(connecting.loop);
  g_main_loop_unref(connecting.loop);
  // Ownership of the GError passes to the caller.
  if (connecting.error != nullptr) g_propagate_error(error, connecting.error);
  return connecting.client;
}

}  // namespace

SourceRead readEdsTaskLists(const SourceConfig& source, const UserZone& zone, Date now) {
  GError* error = nullptr;
  ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &error);
  if (registry == nullptr) return {{}, {"Evolution Data Server: " + takeErrorMessage(error)}};
  std::vector<std::string> errors;
  const std::vector<ESource*> lists = chosenTaskLists(registry, source, errors);
  std::vector<EdsListObjects> objects;
  for (ESource* list : lists) {
    EdsListObjects read{.name = e_source_get_display_name(list)};
    EClient* client = connectedClient(list, &error);
    if (client == nullptr) {
      errors.push_back("task list '" + read.name + "': " + takeErrorMessage(error));
      continue;
    }
    GSList* components = nullptr;
    // "#t" is the query that matches every object. On failure, components stays empty, and the
    // list is still kept with no objects.
    if (!e_cal_client_get_object_list_sync(E_CAL_CLIENT(client), "#t", &components, nullptr, &error)) {
      errors.push_back("task list '" + read.name + "': " + takeErrorMessage(error));
    }
    for (GSList* item = components; item != nullptr; item = item->next) {
      auto* component = static_cast<ICalComponent*>(item->data);
      gchar* text = i_cal_component_as_ical_string(component);
      const std::string key = edsObjectKey(component);
      if (text) {
        addEdsZones(E_CAL_CLIENT(client), text, read);
        // A later component with the same key replaces an earlier one.
        read.objects[key] = text;
      }
      g_free(text);
    }
    g_slist_free_full(components, g_object_unref);
    g_object_unref(client);
    objects.push_back(std::move(read));
  }
  // The lists are released only after every read, once their texts have been copied into objects.
  for (ESource* list : lists) g_object_unref(list);
  g_object_unref(registry);
  std::vector<const EdsListObjects*> all;
  all.reserve(objects.size());
  // Pointers into objects stay valid because the vector is no longer changed.
  for (const auto& list : objects) all.push_back(&list);
  SourceRead read = readEdsObjects(all, zone, now);
  // Selection and connection errors go ahead of the parse errors.
  read.errors.insert(read.errors.begin(), errors.begin(), errors.end());
  return read;
}

}  // namespace olvero
