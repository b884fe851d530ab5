#include "desktop/CallbackEdge.h"

#include <cstdio>
#include <stdexcept>

namespace olvero {
namespace {

void report(std::string_view subject, const char* what) noexcept {
  // With stdio, in one call: nothing here may throw again.
  std::fprintf(stderr, "olvero-widgets: %.*s: %s\n", static_cast<int>(subject.size()), subject.data(), what);
}

}  // namespace

void reportCallbackFailure(std::string_view subject, const std::exception_ptr& failure) noexcept {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    report(subject, error.what());
  } catch (...) {
    report(subject, "an unknown exception");
  }
}

}  // namespace olvero
