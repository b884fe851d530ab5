/*
 * Exposes the Evolution reader through a C-linkage function that returns a constant table of entry
 * points. Each entry catches standard exceptions: the read entries turn them into an error in a
 * SourceRead, and opening views gives a null handle. The handle is an EdsTaskViews made by
 * openViewsEntry, which the caller owns until closeViewsEntry deletes it.
 */
#include <exception>

#include "tasks/sync/EdsModuleApi.h"
#include "tasks/sync/EdsTaskLists.h"
#include "tasks/sync/EdsTaskViews.h"

namespace olvero {
namespace {

// Nothing is thrown across the module's edge.
SourceRead readOnceEntry(const SourceConfig& source, const UserZone& zone, Date now) {
  try {
    return readEdsTaskLists(source, zone, now);
  } catch (const std::exception& error) {
    return {{}, {error.what()}};
  }
}

void* openViewsEntry(const SourceConfig& source, std::function<void()> onChange) {
  try {
    return new EdsTaskViews(source, std::move(onChange));
  } catch (const std::exception&) {
    return nullptr;
  }
}

SourceRead readViewsEntry(const void* views, const UserZone& zone, Date now) {
  try {
    // A null handle, which is what a failed openViewsEntry returns, reads as an unreachable
    // server.
    if (views == nullptr) return {{}, {"Evolution Data Server cannot be reached"}};
    return static_cast<const EdsTaskViews*>(views)->read(zone, now);
  } catch (const std::exception& error) {
    return {{}, {error.what()}};
  }
}

void closeViewsEntry(void* views) { delete static_cast<EdsTaskViews*>(views); }

// The version comes first so that edsModule's check on it matches this layout.
constexpr EdsModuleApi kApi{kEdsModuleVersion, readOnceEntry, openViewsEntry, readViewsEntry, closeViewsEntry};

}  // namespace
}  // namespace olvero

extern "C" __attribute__((visibility("default"))) const olvero::EdsModuleApi* olvero_eds_module() {
  return &olvero::kApi;
}
