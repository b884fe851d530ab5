#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace olvero {

// A line of desktop.ini that is not a group, a key, a comment or blank.
struct PlacementSyntaxError {
  int line = 0;  // from 1
  std::string message;
};

// A group with the values value() gives for its keys, all read in one pass.
struct PlacementGroup {
  std::string name;
  int line = 0;  // of its first [header], from 1
  std::map<std::string, std::string, std::less<>> values;
};

// desktop.ini as the tool edits it, without GLib: the key-file syntax the host reads (groups,
// key=value lines, # comments), kept line by line so that an edit changes only what it names
// and comments, blank lines and keys the tool does not know survive it. The text is UTF-8: a
// line that is not is refused with its number, like any other malformed line. A key given twice
// in a group, or a group given twice, reads as the last value given: value() and groupsWithValues()
// read it so and set() changes that one.
class PlacementDocument {
 public:
  static std::variant<PlacementDocument, PlacementSyntaxError> parse(std::string_view text);

  // The groups in the order they first appear.
  std::vector<std::string> groups() const;
  bool hasGroup(std::string_view group) const;
  std::optional<std::string> value(std::string_view group, std::string_view key) const;
  // Every group in the order of groups(), with its values: what reading a whole file needs,
  // where value() for each key of each group would read the file once per key.
  std::vector<PlacementGroup> groupsWithValues() const;

  // Sets the key in place, or adds it at the end of the group; adds the group at the end when
  // it is missing.
  void set(std::string_view group, std::string_view key, std::string_view value);
  void erase(std::string_view group, std::string_view key);
  void removeGroup(std::string_view group);

  std::string text() const;

 private:
  struct Line {
    std::string text;
    std::string group;  // the group the line belongs to; empty before the first
    std::string key;    // empty unless a key=value line
    bool isHeader = false;
  };
  std::vector<Line> lines_;
};

}  // namespace olvero
