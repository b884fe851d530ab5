#include "host/RendererModule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <system_error>

#include "host/CommandError.h"

// The build defines these (see src/host/CMakeLists.txt); the defaults serve a build that does
// not.
#ifndef OLVERO_RENDER_MODULE_NAME
#define OLVERO_RENDER_MODULE_NAME "olvero-widgets-render.so"
#endif
#ifndef OLVERO_RENDER_MODULE_INSTALL_DIR
#define OLVERO_RENDER_MODULE_INSTALL_DIR "lib/olvero-widgets"
#endif

namespace olvero {
namespace {

std::filesystem::path executableFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : executable.parent_path();
}

// Loads the module at `path`; on failure adds why to `reasons` and returns null.
const RendererModuleApi* tryLoad(const std::filesystem::path& path, std::string& reasons) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return nullptr;
  // Never closed: see RendererModule::get.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    reasons += "; " + std::string(dlerror());
    return nullptr;
  }
  const auto entry = reinterpret_cast<RendererModuleEntry>(dlsym(handle, kRendererModuleSymbol));
  const RendererModuleApi* api = entry ? entry() : nullptr;
  if (!api || api->version != kRendererModuleVersion || !api->renderWidget) {
    reasons += "; " + path.string() + " is not a renderer module of this version";
    return nullptr;
  }
  return api;
}

}  // namespace

std::vector<std::filesystem::path> rendererModuleCandidates() {
  if (const char* named = std::getenv(kRendererModuleVariable); named && *named) return {named};
  std::vector<std::filesystem::path> candidates;
  if (const std::filesystem::path folder = executableFolder(); !folder.empty()) {
    candidates.push_back(folder / OLVERO_RENDER_MODULE_NAME);
    candidates.push_back(folder.parent_path() / OLVERO_RENDER_MODULE_INSTALL_DIR / OLVERO_RENDER_MODULE_NAME);
  }
#ifdef OLVERO_RENDER_MODULE_BUILD_PATH
  candidates.emplace_back(OLVERO_RENDER_MODULE_BUILD_PATH);
#endif
  return candidates;
}

const RendererModule& RendererModule::get() {
  static const RendererModule module = [] {
    std::string looked;
    std::string reasons;
    for (const std::filesystem::path& candidate : rendererModuleCandidates()) {
      if (const RendererModuleApi* api = tryLoad(candidate, reasons)) return RendererModule(*api);
      looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    throw CommandError("cannot draw: no renderer module (looked for " + looked + ")" + reasons);
  }();
  return module;
}

WidgetPicture RendererModule::renderWidget(const View& view, const EnvironmentValues& environment,
                                           const RenderOptions& options) const {
  auto result = api_.renderWidget(view, environment, options);
  if (auto* failure = std::get_if<RenderFailure>(&result)) throw CommandError(failure->message);
  return std::move(std::get<WidgetPicture>(result));
}

}  // namespace olvero
