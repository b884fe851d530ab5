#pragma once

#include <stdexcept>

namespace olvero {

// Drawing or encoding failed: a Cairo, Pango or libpng status that was not success, or a file
// that could not be written. The message says which step failed and why.
struct RenderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace olvero
