#include "tasks/TodoTxt.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>

namespace olvero {
namespace {

using namespace std::chrono;

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (isSpace(text.front()) || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (isSpace(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The next space-separated word of `text`, taken off it.
std::string_view nextWord(std::string_view& text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  // The word is empty only when nothing but spaces is left, which ends the title loop in
  // parseLine.
  std::size_t end = 0;
  while (end < text.size() && !isSpace(text[end])) ++end;
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

std::optional<int> number(std::string_view digits) {
  int value = 0;
  if (digits.empty()) return std::nullopt;
  // Every character is checked to be a digit first, so from_chars never sees a sign or other text.
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// "YYYY-MM-DD", a real day.
std::optional<year_month_day> dateWord(std::string_view word) {
  if (word.size() != 10 || word[4] != '-' || word[7] != '-') return std::nullopt;
  const auto y = number(word.substr(0, 4));
  const auto m = number(word.substr(5, 2));
  const auto d = number(word.substr(8, 2));
  if (!y || !m || !d) return std::nullopt;
  // "2026-02-30" parses as year 2026, month 2, day 30, which ok() rejects.
  const year_month_day day{year{*y}, month{static_cast<unsigned>(*m)}, std::chrono::day{static_cast<unsigned>(*d)}};
  if (!day.ok()) return std::nullopt;
  return day;
}

std::optional<TaskDue> dueValue(std::string_view value) {
  if (value.size() == 10) {
    if (const auto day = dateWord(value)) return DateOnlyDue{*day};
    return std::nullopt;
  }
  // "2026-12-17T09:30" is 16 characters long, with 'T' at index 10, the hour at 11 and 12, ':' at
  // 13 and the minute at 14 and 15; a lowercase 't' is accepted too.
  if (value.size() != 16 || (value[10] != 'T' && value[10] != 't') || value[13] != ':') return std::nullopt;
  const auto day = dateWord(value.substr(0, 10));
  const auto hour = number(value.substr(11, 2));
  const auto minute = number(value.substr(14, 2));
  if (!day || !hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  return FloatingDue{local_days{*day} + hours{*hour} + minutes{*minute}};
}

// A key:value tag: neither part empty nor holding a colon (but a due time's). A URL's "//"
// keeps it text.
std::optional<std::pair<std::string_view, std::string_view>> tag(std::string_view word) {
  const auto colon = word.find(':');
  // ":x" and "x:" are text, not tags.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == word.size()) return std::nullopt;
  const std::string_view value = word.substr(colon + 1);
  // A due time has colons of its own.
  if ((value.find(':') != std::string_view::npos && word.substr(0, colon) != "due") || value.starts_with("//")) {
    return std::nullopt;
  }
  return std::pair{word.substr(0, colon), value};
}

std::string lineUid(std::string_view line) {
  // FNV-1a: short, stable across runs and machines.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : line) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  char text[17];
  // Sixteen hex digits plus the terminating NUL fill the 17-byte buffer exactly.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

Task parseLine(std::string_view line) {
  Task task;
  std::string_view rest = line;
  // Only "x" followed by a space marks a task done, so a title starting "xylo" stays open. At most
  // two dates are then skipped, stopping at the first word that is not a date.
  if (rest.starts_with("x ")) {
    task.isOpen = false;
    rest.remove_prefix(2);
    // The completion date, then the creation date.
    for (int i = 0; i < 2; ++i) {
      std::string_view after = rest;
      if (!dateWord(nextWord(after))) break;
      rest = after;
    }
  }
  {
    std::string_view after = rest;
    const std::string_view word = nextWord(after);
    // Only an uppercase letter counts, so "(a)" stays in the title.
    if (word.size() == 3 && word[0] == '(' && word[2] == ')' && word[1] >= 'A' && word[1] <= 'Z') {
      // "(C)" gives 3; "(Z)" would give 26 and is capped at 9.
      task.priority = std::min(word[1] - 'A' + 1, 9);
      rest = after;
    }
  }
  {
    std::string_view after = rest;
    // A creation date may follow the priority, or start the line of an open task.
    if (dateWord(nextWord(after))) rest = after;
  }
  std::string title;
  for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
    if (const auto keyValue = tag(word)) {
      // A due value of neither form sets due to none, and a later due tag replaces an earlier one.
      if (keyValue->first == "due") task.due = dueValue(keyValue->second);
      continue;
    }
    if (!title.empty()) title += ' ';
    title += word;
  }
  task.summary = std::move(title);
  return task;
}

}  // namespace

std::vector<Task> parseTodoTxt(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<Task> tasks;
  std::map<std::string, int> seen;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // A last line without '\n' is taken whole.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty()) continue;
    Task task = parseLine(line);
    // The hash is of the trimmed line, so spaces added at either end keep the uid.
    task.uid = lineUid(line);
    // The same line twice is two tasks.
    if (const int repeat = seen[task.uid]++; repeat > 0) task.uid.append("-").append(std::to_string(repeat + 1));
    tasks.push_back(std::move(task));
  }
  return tasks;
}

}  // namespace olvero
