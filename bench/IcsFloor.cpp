// The floor of `sync --once` over a folder of .ics files: the same files read with libical
// alone, each parsed and each VTODO's summary and due date taken, nothing else.
#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ics_floor FOLDER\n");
    return 2;
  }
  // In name order, as sync reads them; sorted as names, which costs little.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    if (entry.path().extension() == ".ics") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  std::size_t tasks = 0;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    for (icalcomponent* todo = icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT); todo != nullptr;
         todo = icalcomponent_get_next_component(calendar, ICAL_VTODO_COMPONENT)) {
      const char* summary = icalcomponent_get_summary(todo);
      const icaltimetype due = icalcomponent_get_due(todo);
      tasks += summary != nullptr && !icaltime_is_null_time(due);
    }
    icalcomponent_free(calendar);
  }
  std::printf("%zu\n", tasks);
  return 0;
}
