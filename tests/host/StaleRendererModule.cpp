// A renderer module left behind by an older build: it exports the entry function, but its
// table is of another version, which the tool must refuse rather than call.
#include "platform/render/RendererModuleApi.h"

namespace {

constexpr olvero::RendererModuleApi kStale{olvero::kRendererModuleVersion - 1, nullptr};

}  // namespace

extern "C" __attribute__((visibility("default"))) const olvero::RendererModuleApi* olvero_renderer_module() {
  return &kStale;
}
