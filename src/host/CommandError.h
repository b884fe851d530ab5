#pragma once

#include <stdexcept>

namespace olvero {

// A command that cannot do what it was asked: the host prints the message on one line and
// exits with status 1.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace olvero
