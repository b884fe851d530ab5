#pragma once

#include <filesystem>
#include <string>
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

  // Throw CommandError with the renderer's message.
  std::string renderWidget(const View& view, const EnvironmentValues& environment, const RenderOptions& options) const;
  void writeFile(const std::filesystem::path& path, const std::string& bytes) const;

 private:
  explicit RendererModule(const RendererModuleApi& api) : api_(api) {}

  const RendererModuleApi& api_;
};

// Where the module is looked for, in order: beside the executable; in the installed library
// folder relative to it (../lib/olvero-widgets); where the build put it.
std::vector<std::filesystem::path> rendererModuleCandidates();

}  // namespace olvero
