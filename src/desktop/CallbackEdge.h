#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace olvero {

// The edge of a callback that GLib, GTK, D-Bus or Wayland calls: C code above it cannot unwind,
// so an exception thrown below stops here. It is reported on stderr as
// "olvero-widgets: <subject>: <what>" (the subject names the widget, or what was being done),
// and the callback returns `fallback`, as if it had done nothing.
void reportCallbackFailure(std::string_view subject, const std::exception_ptr& failure) noexcept;

template <class Result, class Body>
Result atCallbackEdge(std::string_view subject, Result fallback, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    reportCallbackFailure(subject, std::current_exception());
    return fallback;
  }
}

template <class Body>
void atCallbackEdge(std::string_view subject, Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (...) {
    reportCallbackFailure(subject, std::current_exception());
  }
}

}  // namespace olvero
