#include "tasks/FileSource.h"

#include <sys/stat.h>

#include <algorithm>

#include "tasks/BoundedFile.h"
#include "tasks/IcsCalendar.h"
#include "tasks/RemindersDocument.h"
#include "tasks/TodoTxt.h"

namespace olvero {
namespace {

SourceRead readOneFile(SourceType type, const std::filesystem::path& file, const UserZone& zone, Date now) {
  const BoundedFile bytes = readBoundedFile(file);
  if (!bytes.bytes) return {{}, {file.string() + ": " + bytes.error}};
  const std::string& text = *bytes.bytes;
  if (type == SourceType::todotxt) {
    auto tasks = parseTodoTxt(text);
    if (tasks.size() > kMostTasks) return {{}, {file.string() + ": more than 100000 tasks: not read"}};
    return {std::move(tasks), {}};
  }
  SourceRead read = readIcsCalendar(text, zone, now);
  for (std::string& error : read.errors) error.insert(0, ": ").insert(0, file.string());
  return read;
}

// Which file and which version of it, and the day: what decides the tasks a file gives.
std::string signature(const std::filesystem::path& file, const UserZone& zone, Date now) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return {};
  const auto day = localDay(now, zone);
  return std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino) + ':' + std::to_string(status.st_size) +
         ':' + std::to_string(status.st_mtim.tv_sec) + '.' + std::to_string(status.st_mtim.tv_nsec) + ':' +
         std::to_string(static_cast<int>(day.year())) + '-' + std::to_string(static_cast<unsigned>(day.month())) + '-' +
         std::to_string(static_cast<unsigned>(day.day()));
}

// A file's read, with the tasks it last gave in place of a failure to read it at all.
void addFile(SourceRead& into, SourceType type, const std::filesystem::path& file, const UserZone& zone, Date now,
             LastGoodFiles* lastGood) {
  const std::string version = lastGood != nullptr ? signature(file, zone, now) : std::string();
  if (const auto kept = lastGood ? lastGood->find(file) : LastGoodFiles::iterator{};
      lastGood != nullptr && !version.empty() && kept != lastGood->end() && kept->second.signature == version) {
    into.tasks.insert(into.tasks.end(), kept->second.tasks.begin(), kept->second.tasks.end());
    return;
  }
  SourceRead read = readOneFile(type, file, zone, now);
  const bool failed = read.tasks.empty() && !read.errors.empty();
  if (lastGood != nullptr) {
    if (failed) {
      // Kept, but not as this version: it is read again at the next change.
      if (const auto kept = lastGood->find(file); kept != lastGood->end()) read.tasks = kept->second.tasks;
    } else {
      (*lastGood)[file] = {read.errors.empty() ? version : std::string(), read.tasks};
    }
  }
  into.tasks.insert(into.tasks.end(), std::make_move_iterator(read.tasks.begin()),
                    std::make_move_iterator(read.tasks.end()));
  into.errors.insert(into.errors.end(), read.errors.begin(), read.errors.end());
}

}  // namespace

SourceRead readFileSource(const SourceConfig& source, const UserZone& zone, Date now, LastGoodFiles* lastGood) {
  SourceRead read;
  std::error_code error;
  if (source.type == SourceType::ics && std::filesystem::is_directory(source.path, error)) {
    // Sorted as names: comparing paths splits them into their parts at each comparison, which
    // cost a folder of a thousand files more than reading a tenth of them.
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator entry(source.path, error), end; !error && entry != end;
         entry.increment(error)) {
      // Hidden files are the temporary files sync tools write before renaming them in place.
      std::string name = entry->path().filename().string();
      if (name.ends_with(".ics") && !name.starts_with(".")) names.push_back(std::move(name));
    }
    if (error) return {{}, {source.path.string() + ": " + error.message()}};
    std::sort(names.begin(), names.end());
    std::vector<std::filesystem::path> files;
    files.reserve(names.size());
    for (const std::string& name : names) files.push_back(source.path / name);
    for (const auto& file : files) {
      addFile(read, source.type, file, zone, now, lastGood);
      if (read.tasks.size() > kMostTasks) {
        return {{}, {source.path.string() + ": more than 100000 tasks: not read"}};
      }
    }
    if (lastGood != nullptr) {
      std::erase_if(*lastGood, [&](const auto& kept) {
        return kept.first.parent_path() == source.path &&
               !std::binary_search(names.begin(), names.end(), kept.first.filename().string());
      });
    }
    return read;
  }
  addFile(read, source.type, source.path, zone, now, lastGood);
  return read;
}

}  // namespace olvero
