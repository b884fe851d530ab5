#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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
  std::string extension = path.extension().string();
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (extension == ".png") return ImageFormat::png;
  if (extension == ".svg") return ImageFormat::svg;
  return std::nullopt;
}

}  // namespace olvero
