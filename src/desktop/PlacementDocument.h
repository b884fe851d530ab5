#pragma once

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

// desktop.ini as the tool edits it, without GLib: the key-file syntax the host reads (groups,
// key=value lines, # comments), kept line by line so that an edit changes only what it names
// and comments, blank lines and keys the tool does not know survive it.
class PlacementDocument {
 public:
  static std::variant<PlacementDocument, PlacementSyntaxError> parse(std::string_view text);

  // The groups in the order they first appear.
  std::vector<std::string> groups() const;
  bool hasGroup(std::string_view group) const;
  std::optional<std::string> value(std::string_view group, std::string_view key) const;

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
