#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/AsciiCase.h"

namespace olvero {

// Header-only: the host picks a format from a file name without linking the renderer.

enum class ImageFormat { png, svg };

constexpr std::string_view toString(ImageFormat format) {
  switch (format) {
    case ImageFormat::png: return "png";
    case ImageFormat::svg: return "svg";
  }
  return "png";
}

// The format a file name asks for by its extension, ".png" or ".svg" in any letter case.
inline std::optional<ImageFormat> imageFormatForPath(const std::filesystem::path& path) {
  const std::string extension = asciiLowercased(path.extension().string());
  for (const ImageFormat format : {ImageFormat::png, ImageFormat::svg}) {
    if (extension == "." + std::string(toString(format))) return format;
  }
  return std::nullopt;
}

}  // namespace olvero
