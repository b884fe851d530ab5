#pragma once

#include <string>
#include <variant>

#include "platform/render/WidgetRenderer.h"

namespace olvero {

// The renderer as a module that the host loads at run time, only when it has something to
// draw: the tool's other commands then never load Cairo, Pango or fontconfig, nor pay for
// their start-up. This header is all the host sees of it; it includes no drawing library.
//
// The module is built from this same source tree with the same compiler, so C++ values cross
// the boundary; the version number guards against a stale module left beside a newer tool.
// The module only draws: the host writes the files.

inline constexpr int kRendererModuleVersion = 2;
// The one symbol the module exports, an `extern "C"` function returning its entry table.
inline constexpr char kRendererModuleSymbol[] = "olvero_renderer_module";

struct RenderFailure {
  std::string message;
};

struct RendererModuleApi {
  int version = kRendererModuleVersion;
  // `renderWidget` of WidgetRenderer.h, with failures as values: nothing is thrown across the
  // module's edge.
  std::variant<WidgetPicture, RenderFailure> (*renderWidget)(const View& view, const EnvironmentValues& environment,
                                                             const RenderOptions& options) = nullptr;
};

using RendererModuleEntry = const RendererModuleApi* (*)();

}  // namespace olvero
