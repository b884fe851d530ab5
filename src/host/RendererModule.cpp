/*
 * Finds the renderer module's file, loads it once and draws through its entry table. get() builds
 * a single RendererModule around the table that loadModule returns, and renderWidget turns a
 * RenderFailure from the module into a CommandError.
 */
#include "host/RendererModule.h"

#include <cstdlib>

#include "host/CommandError.h"
#include "host/LoadableModule.h"

// The build defines these (see src/host/CMakeLists.txt); the defaults serve a build that does
// not.
#ifndef OLVERO_RENDER_MODULE_NAME
#define OLVERO_RENDER_MODULE_NAME "olvero-widgets-render.so"
#endif
#ifndef OLVERO_RENDER_MODULE_BUILD_PATH
#define OLVERO_RENDER_MODULE_BUILD_PATH ""
#endif

namespace olvero {
namespace {

// A table from another module version, or one with no drawing function, is passed over and the
// next candidate is tried.
bool usable(const RendererModuleApi& api) {
  return api.version == kRendererModuleVersion && api.renderWidget != nullptr;
}

}  // namespace

std::vector<std::filesystem::path> rendererModuleCandidates() {
  // An empty value counts as unset, so the usual candidates are searched.
  if (const char* named = std::getenv(kRendererModuleVariable); named && *named) return {named};
  return moduleCandidates(OLVERO_RENDER_MODULE_NAME, OLVERO_RENDER_MODULE_BUILD_PATH);
}

const RendererModule& RendererModule::get() {
  // A function-local static: it is built once. If loadModule throws, the static stays unbuilt and
  // the next call tries again.
  static const RendererModule module(
      loadModule(rendererModuleCandidates(), kRendererModuleSymbol, usable, "renderer", "cannot draw"));
  return module;
}

WidgetPicture RendererModule::renderWidget(const View& view, const EnvironmentValues& environment,
                                           const RenderOptions& options) const {
  auto result = api_.renderWidget(view, environment, options);
  if (auto* failure = std::get_if<RenderFailure>(&result)) throw CommandError(failure->message);
  return std::move(std::get<WidgetPicture>(result));
}

}  // namespace olvero
