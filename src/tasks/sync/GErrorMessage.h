#pragma once

#include <glib.h>

#include <string>

namespace olvero {

// The message of a GLib error, which is freed and cleared: for the one line that names a
// source's failure.
inline std::string takeErrorMessage(GError*& error) {
  std::string message = error ? error->message : "unknown error";
  g_clear_error(&error);
  return message;
}

}  // namespace olvero
