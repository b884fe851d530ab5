/*
 * Turns a Cairo ARGB32 image surface into PNG bytes held in a string. encodePng checks the
 * surface, gathers its pixels and density into ImageData, and lets PngWriter own libpng's
 * structures for the whole call. writeImage runs behind setjmp, unpremultiplying each row into one
 * reused buffer before handing it to libpng. The callbacks share a WriteState: onWrite appends to
 * the string, and onError stores the message and jumps back, so writeImage returns false and
 * encodePng throws RenderError with it.
 */
#include "platform/render/PngEncoder.h"

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/RenderError.h"

namespace olvero {
namespace {

constexpr int kZlibLevel = 1;
constexpr double kMetresPerInch = 0.0254;
constexpr double kPointsPerInch = 72;

// What libpng's callbacks report back. They run inside libpng, a C library, so they must not
// throw: an error is kept here and libpng is left by its own longjmp.
struct WriteState {
  std::string* out = nullptr;
  char message[200] = {};
};

// A failed append becomes png_error, which runs onError and longjmps, so no C++ exception unwinds
// through libpng's frames.
void onWrite(png_structp png, png_bytep bytes, png_size_t size) {
  auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
  try {
    state->out->append(reinterpret_cast<const char*>(bytes), size);
  } catch (...) {
    png_error(png, "out of memory for the encoded image");
  }
}

void onFlush(png_structp) {}

// The message is copied, truncated to the buffer, before png_longjmp leaves; the jump lands at the
// setjmp in writeImage.
void onError(png_structp png, png_const_charp message) {
  auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// One row of Cairo's pixels (native-endian 0xAARRGGBB words, colour premultiplied by alpha)
// as RGBA bytes with straight alpha, rounded to nearest.
void unpremultiplyRow(const unsigned char* source, unsigned char* row, int width) {
  for (int x = 0; x < width; ++x) {
    std::uint32_t pixel;
    std::memcpy(&pixel, source + std::ptrdiff_t{4} * x, 4);
    const std::uint32_t alpha = pixel >> 24;
    unsigned char* out = row + std::ptrdiff_t{4} * x;
    // A fully transparent pixel becomes all zero, which also keeps the divisions below from
    // dividing by zero.
    if (alpha == 0) {
      std::memset(out, 0, 4);
      continue;
    }
    const std::uint32_t red = (pixel >> 16) & 0xFF;
    const std::uint32_t green = (pixel >> 8) & 0xFF;
    const std::uint32_t blue = pixel & 0xFF;
    if (alpha == 0xFF) {
      out[0] = static_cast<unsigned char>(red);
      out[1] = static_cast<unsigned char>(green);
      out[2] = static_cast<unsigned char>(blue);
    } else {
      // Adding half of alpha rounds to nearest: red 64 at alpha 128 gives (16320 + 64) / 128 =
      // 128.
      out[0] = static_cast<unsigned char>((red * 255 + alpha / 2) / alpha);
      out[1] = static_cast<unsigned char>((green * 255 + alpha / 2) / alpha);
      out[2] = static_cast<unsigned char>((blue * 255 + alpha / 2) / alpha);
    }
    out[3] = static_cast<unsigned char>(alpha);
  }
}

struct ImageData {
  const unsigned char* pixels;
  int width;
  int height;
  int stride;
  png_uint_32 pixelsPerMetre;
};

// libpng's part, behind its setjmp: nothing here has a destructor, as a longjmp would skip it.
bool writeImage(png_structp png, png_infop info, const ImageData& image, unsigned char* row) {
  // setjmp returns nonzero when onError jumps back, so any libpng failure after this point ends
  // here with false.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, image.pixelsPerMetre, image.pixelsPerMetre, PNG_RESOLUTION_METER);
  png_set_compression_level(png, kZlibLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    unpremultiplyRow(image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride, row, image.width);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

class PngWriter {
 public:
  explicit PngWriter(WriteState& state)
      : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning)) {
    if (!png_) throw RenderError("encoding PNG: libpng could not start");
    info_ = png_create_info_struct(png_);
    // The constructor throws, so the destructor will not run; the write struct is freed here
    // instead.
    if (!info_) {
      png_destroy_write_struct(&png_, nullptr);
      throw RenderError("encoding PNG: libpng could not start");
    }
    png_set_write_fn(png_, &state, onWrite, onFlush);
  }
  // Frees both structures whether encodePng returns or throws, including after a failed write.
  ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_;
  png_infop info_ = nullptr;
};

}  // namespace

std::string encodePng(const CairoSurface& image, double scale) {
  cairo_surface_t* surface = image.get();
  // Flushing makes Cairo finish pending drawing so the pixel data read below is current.
  cairo_surface_flush(surface);
  image.check("encoding PNG");
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    throw RenderError("encoding PNG: the surface is not an ARGB32 image");
  }
  // Density in pixels per metre, rounded: at scale 2, 144 dpi / 0.0254 is 5669.29, stored as 5669.
  const ImageData data{cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                       cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface),
                       static_cast<png_uint_32>(std::lround(kPointsPerInch * scale / kMetresPerInch))};
  std::string out;
  WriteState state{&out, {}};
  PngWriter writer(state);
  // One RGBA row, four bytes per pixel, reused for every row.
  std::vector<unsigned char> row(static_cast<std::size_t>(data.width) * 4);
  if (!writeImage(writer.png(), writer.info(), data, row.data())) {
    throw RenderError(std::string("encoding PNG: ") + state.message);
  }
  return out;
}

}  // namespace olvero
