/*
 * Decodes PNG bytes with libpng's simplified API into a flat RGBA buffer, four bytes per pixel,
 * row by row, for probing rendered images. The constructor takes the image's bytes, not a path,
 * and throws on data it cannot decode. `Rgba`, its printer and `near` let tests compare probed
 * pixels with a tolerance.
 */
#pragma once

#include <png.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace olvero::testing {

struct Rgba {
  int red = 0, green = 0, blue = 0, alpha = 0;
  bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& pixel) {
  return out << "(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ", " << pixel.alpha << ")";
}

// Whether each component is within `tolerance` of the expected one.
inline bool near(const Rgba& actual, const Rgba& expected, int tolerance) {
  // Both differences are checked, so no abs is needed: actual 250 against expected 255 with
  // tolerance 3 gives 5 > 3, so not near.
  const auto close = [&](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  return close(actual.red, expected.red) && close(actual.green, expected.green) && close(actual.blue, expected.blue) &&
         close(actual.alpha, expected.alpha);
}

// A PNG file's pixels, decoded with libpng, for probing renders.
class PngPixels {
 public:
  explicit PngPixels(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
      throw std::runtime_error(std::string("not a PNG: ") + image.message);
    }
    // The format is set between begin and finish, so the finish step converts any source format to
    // 8-bit RGBA.
    image.format = PNG_FORMAT_RGBA;
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    // PNG_IMAGE_SIZE reads the format just set, so this must follow it: width × height × 4 bytes.
    pixels_.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for packed rows, which the indexing in `at` relies on.
    if (!png_image_finish_read(&image, nullptr, pixels_.data(), 0, nullptr)) {
      throw std::runtime_error(std::string("cannot decode the PNG: ") + image.message);
    }
  }

  int width() const { return width_; }
  int height() const { return height_; }

  Rgba at(int x, int y) const {
    // x must lie in [0, width) and y in [0, height); with width 10, pixel (2, 1) starts at byte
    // (1×10+2)×4 = 48.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace olvero::testing
