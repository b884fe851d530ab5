#pragma once

#include <libecal/libecal.h>

#include <map>
#include <string>
#include <vector>

#include "platform/dates/Date.h"
#include "tasks/SourceConfig.h"
#include "tasks/SourceRead.h"
#include "tasks/UserZone.h"

namespace olvero {

// One Evolution Data Server task list's objects as iCalendar text, by UID and recurrence id,
// with the VTIMEZONEs of the zones they name that are not IANA names.
struct EdsListObjects {
  std::string name;  // the list's display name, for messages
  std::map<std::string, std::string> objects{};
  std::map<std::string, std::string> zones{};
};

// The lists' objects as one iCalendar text each, read like a file: recurrences expanded, zones
// applied. Errors name the list.
SourceRead readEdsObjects(const std::vector<const EdsListObjects*>& lists, const UserZone& zone, Date now);

// The enabled task lists of the registry that `source` asks for (every one when its `lists` is
// empty, else those whose display name or UID it names), and an error for each name that
// matches none.
std::vector<ESource*> chosenTaskLists(ESourceRegistry* registry, const SourceConfig& source,
                                      std::vector<std::string>& errors);

// The key of an object in EdsListObjects: its UID and recurrence id.
std::string edsObjectKey(ICalComponent* component);

// Adds the VTIMEZONE of each zone the object's text names that the list defines and the zone
// database does not have.
void addEdsZones(ECalClient* client, const std::string& object, EdsListObjects& list);

// Reads an eds source once: connects to each chosen list and asks for all its tasks.
SourceRead readEdsTaskLists(const SourceConfig& source, const UserZone& zone, Date now);

}  // namespace olvero
