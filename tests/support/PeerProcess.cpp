/*
 * Starts a child with posix_spawn and waits for it, turning a failed start or an abnormal exit
 * into -1 so callers check one value.
 */
#include "support/PeerProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace olvero::testing {

pid_t spawnPeer(const std::filesystem::path& program, std::vector<std::string> arguments) {
  // argv[0] is the program path, as exec expects; `arguments` is taken by value so its strings can
  // lend writable char pointers.
  arguments.insert(arguments.begin(), program.string());
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  return error == 0 ? pid : -1;
}

int waitForPeer(pid_t pid) {
  int status = 0;
  // `pid <= 0` covers the -1 a failed `spawnPeer` returns.
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace olvero::testing
