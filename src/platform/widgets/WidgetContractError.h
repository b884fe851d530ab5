#pragma once

#include <stdexcept>

namespace olvero {

// The extension broke the contract between a widget and its host: a provider that returned
// without calling its completion, or an entry handed to the configuration of another widget.
// A fault of the extension's code, never of the user's input: the host reports it, naming the
// widget's kind, and fails the request.
struct WidgetContractError : std::logic_error {
  using std::logic_error::logic_error;
};

}  // namespace olvero
