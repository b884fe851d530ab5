#pragma once

#include <filesystem>
#include <vector>

#include "platform/render/RendererModuleApi.h"

namespace olvero {

// The renderer, loaded from its module the first time a command draws. The tool does not link
// Cairo, Pango or fontconfig, so a timeline request starts without them; only `render` and
// `gallery` pay for loading them.
class RendererModule {
 public:
  // The module, loaded on first use and kept until the process ends: the drawing libraries
  // it brings register types with GLib that cannot be unloaded. Throws CommandError saying
  // where it looked when no usable module is found.
  static const RendererModule& get();

  // Throws CommandError with the renderer's message.
  WidgetPicture renderWidget(const View& view, const EnvironmentValues& environment,
                             const RenderOptions& options) const;

 private:
  explicit RendererModule(const RendererModuleApi& api) : api_(api) {}

  const RendererModuleApi& api_;
};

// The environment variable that names the module's file. When it is set, that file alone is
// tried: for a module kept somewhere else, and for trying the tool without one.
inline constexpr char kRendererModuleVariable[] = "OLVERO_WIDGETS_RENDER_MODULE";

// Where the module is looked for, in order: beside the executable; in the installed library
// folder relative to it (../lib/olvero-widgets); where the build put it. Or only the file that
// `kRendererModuleVariable` names.
std::vector<std::filesystem::path> rendererModuleCandidates();

}  // namespace olvero
