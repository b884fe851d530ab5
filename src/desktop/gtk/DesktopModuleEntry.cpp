/*
 * Publishes the desktop module's three entries through one exported C function that returns a
 * constant table. Each entry wraps its runner so that a std::exception thrown inside becomes an
 * answer with status 1 and the exception's text as its error.
 */
#include <exception>

#include "desktop/DesktopModuleApi.h"
#include "desktop/gtk/DesktopApplication.h"
#include "desktop/gtk/GalleryWindow.h"
#include "desktop/gtk/SessionDoctor.h"

namespace olvero {
namespace {

// Nothing is thrown across the module's edge.
template <class Function, class... Arguments>
DesktopAnswer guarded(Function function, const Arguments&... arguments) {
  try {
    return function(arguments...);
  } catch (const std::exception& error) {
    // Only exceptions derived from std::exception are turned into an answer here.
    return {.status = 1, .out = {}, .err = error.what()};
  }
}

DesktopAnswer runHostEntry(const DesktopHostOptions& options) { return guarded(runDesktopHost, options); }
DesktopAnswer doctorEntry(const DesktopHostOptions& options) { return guarded(diagnoseSession, options); }
DesktopAnswer galleryEntry(const DesktopHostOptions& options) { return guarded(runGallery, options); }

constexpr DesktopModuleApi kApi{kDesktopModuleVersion, runHostEntry, doctorEntry, galleryEntry};

}  // namespace
}  // namespace olvero

// C linkage and default visibility let the module's loader look this function up by its plain
// name; the returned pointer is to a constant with static storage.
extern "C" __attribute__((visibility("default"))) const olvero::DesktopModuleApi* olvero_desktop_module() {
  return &olvero::kApi;
}
