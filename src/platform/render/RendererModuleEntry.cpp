#include <exception>

#include "platform/render/RendererModuleApi.h"

namespace olvero {
namespace {

std::variant<std::string, RenderFailure> renderWidgetEntry(const View& view, const EnvironmentValues& environment,
                                                           const RenderOptions& options) {
  try {
    return renderWidget(view, environment, options);
  } catch (const std::exception& error) {
    return RenderFailure{error.what()};
  }
}

std::variant<std::monostate, RenderFailure> writeFileEntry(const std::filesystem::path& path,
                                                           const std::string& bytes) {
  try {
    writeFile(path, bytes);
    return std::monostate{};
  } catch (const std::exception& error) {
    return RenderFailure{error.what()};
  }
}

constexpr RendererModuleApi kApi{kRendererModuleVersion, renderWidgetEntry, writeFileEntry};

}  // namespace
}  // namespace olvero

extern "C" __attribute__((visibility("default"))) const olvero::RendererModuleApi* olvero_renderer_module() {
  return &olvero::kApi;
}
