#include "platform/dates/Calendar.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace olvero {
namespace {

struct LocalDay {
  int year, month, day;
  auto operator<=>(const LocalDay&) const = default;
};

std::tm localTime(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

LocalDay localDay(const std::tm& local) { return {local.tm_year, local.tm_mon, local.tm_mday}; }
LocalDay localDay(std::time_t t) { return localDay(localTime(t)); }

std::filesystem::path zoneDirectory() {
  const char* dir = std::getenv("TZDIR");
  return dir && *dir ? dir : "/usr/share/zoneinfo";
}

// Zone names are looked up as files below the zone database, so only plain relative names
// that stay inside it are taken.
bool isZoneName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.size() > 255) return false;
  for (const char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '_' || c == '-' || c == '+';
    if (!plain) return false;
  }
  for (const auto& part : std::filesystem::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

bool isZoneFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, 4) && std::string_view(magic, 4) == "TZif";
}

}  // namespace

Date Calendar::startOfDay(Date date) const {
  using namespace std::chrono;
  const std::time_t t = floor<seconds>(date).time_since_epoch().count();
  const std::tm local = localTime(t);
  const LocalDay today = localDay(local);

  // Usually local midnight lies the wall-clock time of day before `date`.
  const std::time_t guess = t - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  const std::tm atGuess = localTime(guess);
  if (localDay(atGuess) == today && atGuess.tm_hour == 0 && atGuess.tm_min == 0 && atGuess.tm_sec == 0 &&
      localDay(guess - 1) < today) {
    return Date{seconds{guess}};
  }

  // A clock change lies between midnight and `date`, or midnight never happened: search for
  // the first second of the day. Two days back is before it whatever the offsets do.
  std::time_t before = guess - std::time_t{2} * 86'400;
  std::time_t onDay = t;
  while (onDay - before > 1) {
    const std::time_t middle = before + (onDay - before) / 2;
    (localDay(middle) < today ? before : onDay) = middle;
  }
  return Date{seconds{onDay}};
}

bool isKnownTimeZone(std::string_view name) { return isZoneName(name) && isZoneFile(zoneDirectory() / name); }

bool useTimeZone(std::string_view name) {
  if (!isKnownTimeZone(name)) return false;
  setenv("TZ", std::string(name).c_str(), 1);
  tzset();
  return true;
}

std::optional<std::string> systemTimeZoneName() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    std::string_view name = tz;
    if (name.front() == ':') name.remove_prefix(1);
    if (isZoneName(name)) return std::string(name);
    return std::nullopt;
  }
  std::error_code error;
  const auto target = std::filesystem::read_symlink("/etc/localtime", error).string();
  if (const auto at = target.find("zoneinfo/"); !error && at != std::string::npos) {
    return target.substr(at + 9);
  }
  return std::nullopt;
}

}  // namespace olvero
