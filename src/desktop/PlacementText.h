#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace olvero {

// desktop.ini is a small text a user edits: anything larger is a mistake, read by nobody.
inline constexpr std::size_t kPlacementFileLimit = std::size_t{1024} * 1024;

// The placement file's text, read without ever waiting: a FIFO, a device, a folder or a file
// over kPlacementFileLimit is refused with a sentence saying why (for after the file's name),
// before a byte of it is read (a
// FIFO would block the reader until a writer came, /dev/zero never ends). A symbolic link is
// followed. Without a file (nor a link to one) there is neither text nor problem.
struct PlacementText {
  std::optional<std::string> text;
  std::optional<std::string> problem;
};
PlacementText readPlacementText(const std::filesystem::path& path);

}  // namespace olvero
