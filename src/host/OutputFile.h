#pragma once

#include <filesystem>
#include <string_view>

namespace olvero {

// Replaces `path` with `bytes` whole or not at all: the bytes go to a temporary file in the same
// folder, which is renamed over `path` only once all of them are written. A write that fails
// half-way (a full disk, a file size limit) leaves what was at `path` as it was, and no
// temporary file behind. The new file keeps the mode of the one it replaces; a new one gets
// the usual mode for the process's umask. Throws CommandError naming the file and the cause.
void writeOutputFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace olvero
