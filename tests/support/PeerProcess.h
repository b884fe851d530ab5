#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace olvero::testing {

// Starts `program` with `arguments` in this process's environment: the other side of a test
// that needs processes of its own. Returns the child's id, or -1 when it could not start.
pid_t spawnPeer(const std::filesystem::path& program, std::vector<std::string> arguments);

// Waits for `pid`; its exit code, or -1 when it did not exit normally (or never started).
int waitForPeer(pid_t pid);

}  // namespace olvero::testing
