/*
 * Parses key-file text into a list of lines, each keeping its raw text, the group it falls under,
 * its key and whether it is a header, and answers every read and edit from that list. parse
 * refuses the whole text at the first line that is not UTF-8, or is not blank, a comment, a header
 * or key=value. Reads scan the lines, and the last matching key wins. Edits rewrite, insert or
 * drop whole lines, and text() joins them again, so lines no edit touched come back byte for byte.
 */
#include "desktop/PlacementDocument.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/text/Utf8Sequence.h"

namespace olvero {
namespace {

// Strips spaces, tabs and carriage returns from both ends, so " a=1\r" gives "a=1"; a text of only
// those characters gives an empty view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The key file's escapes, as GLib reads and writes them for a string value.
std::string unescaped(std::string_view value) {
  std::string result;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash as the last character is kept as it is; an escape other than s, n, t or r stands
    // for the character itself, so "a\sb" reads "a b" and "\q" reads "q".
    if (value[i] != '\\' || i + 1 == value.size()) {
      result += value[i];
      continue;
    }
    const char next = value[++i];
    result += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
  }
  return result;
}

// Writes backslashes and the three control characters as the escapes unescaped() reads, so a value
// never splits into two lines; only a space in the first position needs \s.
std::string escaped(std::string_view value) {
  std::string result;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\')
      result += "\\\\";
    else if (c == '\n')
      result += "\\n";
    else if (c == '\t')
      result += "\\t";
    else if (c == '\r')
      result += "\\r";
    else if (c == ' ' && i == 0)
      result += "\\s";  // a leading space would be read as none
    else
      result += c;
  }
  return result;
}

// "'LINE' MESSAGE", built by appending: GCC 12 mistakes the concatenation for an overlap.
std::string quoted(std::string_view line, std::string_view message) {
  std::string text;
  text += '\'';
  text += line;
  text += "' ";
  text += message;
  return text;
}

std::string header(std::string_view group) {
  std::string text;
  text.reserve(group.size() + 2);
  text += '[';
  text += group;
  text += ']';
  return text;
}

}  // namespace

// Counts lines from 1 and stops at the first bad one. A last line without a newline is still read,
// and a final newline adds no empty line. Each kept line records the group in force at that point,
// so lines before the first header carry an empty group.
std::variant<PlacementDocument, PlacementSyntaxError> PlacementDocument::parse(std::string_view text) {
  PlacementDocument document;
  std::string group;
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (!isWellFormedUtf8(raw)) return PlacementSyntaxError{number, "the line is not UTF-8 text"};
    const std::string_view line = trimmed(raw);
    Line kept{.text = std::string(raw), .group = group, .key = {}, .isHeader = false};
    if (line.empty() || line.front() == '#') {
      // Kept as it is.
    } else if (line.front() == '[') {
      // The first bracket found after the opening one must be the closing one: "[]", "[a", "[a]b]"
      // and "[[a]" are all refused.
      if (line.back() != ']' || line.size() == 2 || line.find_first_of("[]", 1) != line.size() - 1) {
        return PlacementSyntaxError{number, quoted(line, "is not a group name in brackets")};
      }
      // The name is not trimmed inside the brackets: "[ a ]" names the group " a ".
      group = std::string(line.substr(1, line.size() - 2));
      kept.group = group;
      kept.isHeader = true;
    } else {
      const auto equals = line.find('=');
      // "=x" is refused for its empty key; an empty value, as in "x=", is allowed.
      if (equals == std::string_view::npos || trimmed(line.substr(0, equals)).empty()) {
        return PlacementSyntaxError{number, quoted(line, "is not key=value, a [group] or a # comment")};
      }
      // Refusing keys before any header means every key line has a non-empty group that a header
      // earlier in the file opened.
      if (group.empty()) {
        return PlacementSyntaxError{number, quoted(line, "comes before the first [group]")};
      }
      kept.key = std::string(trimmed(line.substr(0, equals)));
    }
    document.lines_.push_back(std::move(kept));
  }
  return document;
}

std::vector<std::string> PlacementDocument::groups() const {
  std::vector<std::string> names;
  std::unordered_set<std::string_view> seen;
  for (const Line& line : lines_) {
    // A group whose header appears twice is listed once, at its first place.
    if (line.isHeader && seen.insert(line.group).second) names.push_back(line.group);
  }
  return names;
}

std::vector<PlacementGroup> PlacementDocument::groupsWithValues() const {
  std::vector<PlacementGroup> groups;
  std::unordered_map<std::string_view, std::size_t> index;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.isHeader) {
      // A repeated header reuses the first one's entry, so keys under both headers merge, later
      // keys overwrite earlier ones, and `line` stays the first header's position from 1.
      if (index.emplace(line.group, groups.size()).second) {
        groups.push_back({.name = line.group, .line = static_cast<int>(i + 1), .values = {}});
      }
    } else if (!line.key.empty()) {
      const std::string_view text = line.text;
      // The last one counts, as in value().
      groups[index.at(line.group)].values[line.key] = unescaped(trimmed(text.substr(text.find('=') + 1)));
    }
  }
  return groups;
}

bool PlacementDocument::hasGroup(std::string_view group) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& line) { return line.isHeader && line.group == group; });
}

std::optional<std::string> PlacementDocument::value(std::string_view group, std::string_view key) const {
  // The last one counts, as when GLib reads a key given twice.
  std::optional<std::string> found;
  // Every line of every header of the group is checked, and each match replaces `found`.
  for (const Line& line : lines_) {
    if (line.group != group || line.key != key) continue;
    const std::string_view text = line.text;
    found = unescaped(trimmed(text.substr(text.find('=') + 1)));
  }
  return found;
}

void PlacementDocument::set(std::string_view group, std::string_view key, std::string_view value) {
  std::string text(key);
  text += '=';
  text += escaped(value);
  // Searching from the end replaces the occurrence the reads return; that line keeps its place but
  // is rewritten as key=value, losing its spacing.
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
    if (line->group == group && line->key == key) {
      line->text = std::move(text);
      return;
    }
  }
  if (!hasGroup(group)) {
    // A blank line separates the new group unless the document is empty or already ends blank; it
    // takes the previous line's group, so it belongs to that group and goes when that group is
    // removed.
    if (!lines_.empty() && !trimmed(lines_.back().text).empty())
      lines_.push_back({.text = "", .group = lines_.back().group, .key = {}, .isHeader = false});
    lines_.push_back({.text = header(group), .group = std::string(group), .key = {}, .isHeader = true});
    lines_.push_back({.text = std::move(text), .group = std::string(group), .key = std::string(key)});
    return;
  }
  // After the group's last key, before the blank lines and comments that close it.
  auto after = lines_.end();
  for (auto line = lines_.begin(); line != lines_.end(); ++line) {
    // Ends one past the group's last header or key across all its headers: in "[a]", "x=1", "", "#
    // c" the new key lands after "x=1".
    if (line->group == group && (line->isHeader || !line->key.empty())) after = line + 1;
  }
  lines_.insert(after, {.text = std::move(text), .group = std::string(group), .key = std::string(key)});
}

void PlacementDocument::erase(std::string_view group, std::string_view key) {
  // Every line of that key in the group goes, duplicates included.
  std::erase_if(lines_, [&](const Line& line) { return line.group == group && line.key == key; });
}

void PlacementDocument::removeGroup(std::string_view group) {
  // Removes the headers, keys, comments and blank lines tagged with the group, including a comment
  // just above the next header, which parse tagged with this group.
  std::erase_if(lines_, [&](const Line& line) { return line.group == group; });
}

std::string PlacementDocument::text() const {
  std::string result;
  // Each line gets a newline, so a text that lacked a final one comes back with it.
  for (const Line& line : lines_) result += line.text + "\n";
  return result;
}

}  // namespace olvero
