/*
 * Exports the renderer module's entry table: renderWidgetEntry turns a std::exception from
 * renderWidget into a RenderFailure value, and olvero_renderer_module returns a pointer to one
 * constant table in static storage.
 */
#include <exception>

#include "platform/render/RendererModuleApi.h"

namespace olvero {
namespace {

std::variant<WidgetPicture, RenderFailure> renderWidgetEntry(const View& view, const EnvironmentValues& environment,
                                                             const RenderOptions& options) {
  try {
    return renderWidget(view, environment, options);
  } catch (const std::exception& error) {
    return RenderFailure{error.what()};
  }
}

constexpr RendererModuleApi kApi{kRendererModuleVersion, renderWidgetEntry};

}  // namespace
}  // namespace olvero

extern "C" __attribute__((visibility("default"))) const olvero::RendererModuleApi* olvero_renderer_module() {
  return &olvero::kApi;
}
