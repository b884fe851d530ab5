// The renderer's floor: what drawing the large suggestions widget costs with Cairo and Pango
// alone. Built into render_bench for the in-process comparison and, as render_floor with a
// main of its own, for the whole-process one:
//   render_floor OUT.png

#include "RenderFloor.h"

#include <pango/pangocairo.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <numbers>
#include <vector>

namespace olvero::renderfloor {
namespace {

// The widget's size in points. drawFloorWidget multiplies it by the scale, so scale 2 gives a 728
// × 764 pixel surface.
constexpr double kWidth = 364;
constexpr double kHeight = 382;

struct Rgb {
  double red, green, blue;
};
// Splits a 0xRRGGBB value into channels from 0 to 1. For example, 0x336699 gives 0.2, 0.4, 0.6.
constexpr Rgb hex(std::uint32_t value) {
  return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

// Builds a fresh layout and font description on every call, so each string pays that setup. The
// size is absolute and in user units, so cairo_scale alone decides its pixel size. The point moved
// to becomes the layout's top-left corner.
void text(cairo_t* cr, PangoContext* context, const char* content, double size, PangoWeight weight, double x, double y,
          Rgb color, double alpha = 1) {
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* font = pango_font_description_from_string("Inter,DejaVu Sans");
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_font_description_set_weight(font, weight);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, content, -1);
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, alpha);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

// Four quarter-circle arcs clockwise from the top-right corner. The new sub-path keeps the first
// arc from joining a previous point. With the radius at half the height (22.52 and 11.26 below),
// the ends become semicircles.
void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
  const double pi = std::numbers::pi;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - radius, y + radius, radius, -pi / 2, 0);
  cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, pi / 2);
  cairo_arc(cr, x + radius, y + height - radius, radius, pi / 2, pi);
  cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

// A four-pointed star whose tips lie radius away from the centre, with each side pulled in toward
// the centre by pinch (6.9 × 0.16 ≈ 1.10 for the header). It fills at once, with whatever source
// is set before the call.
void sparkle(cairo_t* cr, double x, double y, double radius) {
  const double pinch = radius * 0.16;
  cairo_move_to(cr, x, y - radius);
  cairo_curve_to(cr, x + pinch, y - pinch, x + pinch, y - pinch, x + radius, y);
  cairo_curve_to(cr, x + pinch, y + pinch, x + pinch, y + pinch, x, y + radius);
  cairo_curve_to(cr, x - pinch, y + pinch, x - pinch, y + pinch, x - radius, y);
  cairo_curve_to(cr, x - pinch, y - pinch, x - pinch, y - pinch, x, y - radius);
  cairo_close_path(cr);
  cairo_fill(cr);
}

struct Row {
  const char* memory;
  const char* action;
  Rgb dot;
  // The row's y in points; the dot, texts, pill and separator are all placed at offsets from it.
  double top;
};

}  // namespace

PangoContext* floorTextContext() {
  // Made once per process and never released. A font map of its own at 72 dpi, no hinting,
  // unhinted metrics and unrounded glyph positions keep text placement independent of the scale.
  static PangoContext* context = [] {
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap), 72);
    PangoContext* made = pango_font_map_create_context(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(made, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(made, FALSE);
    return made;
  }();
  return context;
}

// The caller owns the returned surface and must destroy it. Sizes are truncated to whole pixels.
cairo_surface_t* drawFloorWidget(PangoContext* context, double scale) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kWidth * scale),
                                                        static_cast<int>(kHeight * scale));
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);

  roundedRect(cr, 0, 0, kWidth, kHeight, 22);
  // The clip stays in force for all later drawing, so the gradient and everything after it stay
  // inside the rounded shape.
  cairo_clip(cr);
  // Runs vertically, from the top colour at y 0 to the bottom colour at kHeight.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, kHeight);
  const Rgb top = hex(0xFEF7EA), bottom = hex(0xF6D9E1);
  cairo_pattern_add_color_stop_rgb(gradient, 0, top.red, top.green, top.blue);
  cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.red, bottom.green, bottom.blue);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);

  const Rgb accent = hex(0xCA8FA5);
  cairo_set_source_rgb(cr, accent.red, accent.green, accent.blue);
  sparkle(cr, 20 + 7.475, 21 + 7.475, 6.9);
  text(cr, context, "Actions for you", 14, PANGO_WEIGHT_SEMIBOLD, 38.95, 20, accent);
  text(cr, context, "5", 12, PANGO_WEIGHT_MEDIUM, 336.56, 21.21, accent, 0.7);

  const Row rows[] = {{"Morning meeting notes", "Send follow-up email", hex(0xCA8FA5), 44.94},
                      {"Project plan discussion", "Update timeline", hex(0x4A90D9), 93.7},
                      {"Design review", "Share feedback", hex(0xD9A04A), 142.46}};
  const Rgb secondary = {60 / 255.0, 60 / 255.0, 67 / 255.0};
  const Rgb blue = hex(0x007AFF);
  for (const Row& row : rows) {
    cairo_set_source_rgb(cr, row.dot.red, row.dot.green, row.dot.blue);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 26, row.top + 16.13, 6, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    text(cr, context, row.memory, 13, PANGO_WEIGHT_MEDIUM, 40, row.top, {0, 0, 0});
    text(cr, context, row.action, 12, PANGO_WEIGHT_NORMAL, 40, row.top + 17.74, secondary, 0.6);
    roundedRect(cr, 286.2, row.top + 4.87, 57.8, 22.52, 11.26);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
    text(cr, context, "Review", 12, PANGO_WEIGHT_SEMIBOLD, 294.2, row.top + 8.87, blue);
    // Separators are drawn under the first two rows only. Their tops are 44.94 and 93.7, while the
    // third row's 142.46 fails the test.
    if (row.top < 140) {
      // 0.29 × 0.3 gives an alpha of 0.087.
      cairo_set_source_rgba(cr, secondary.red, secondary.green, secondary.blue, 0.29 * 0.3);
      cairo_rectangle(cr, 20, row.top + 40.26, 324, 0.5);
      cairo_fill(cr);
    }
  }
  cairo_destroy(cr);
  // Pending drawing is flushed into the image data before encodeFloorPng reads it directly.
  cairo_surface_flush(surface);
  return surface;
}

namespace {

// The libpng write callback. Its I/O pointer is the std::string passed to png_set_write_fn.
void appendBytes(png_structp png, png_bytep bytes, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(bytes), size);
}

bool writeRows(png_structp png, png_infop info, cairo_surface_t* surface, unsigned char* row) {
  // libpng longjmps back here on any error, and the function then returns false.
  if (setjmp(png_jmpbuf(png))) return false;
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Compression level 1 with no filtering trades file size for encoding speed.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel;
      // Reads one native-endian 32-bit ARGB pixel with alpha in the top byte, copied to avoid an
      // unaligned or type-punned read.
      std::memcpy(&pixel, data + std::ptrdiff_t{y} * stride + std::ptrdiff_t{4} * x, 4);
      const std::uint32_t alpha = pixel >> 24;
      unsigned char* out = row + std::ptrdiff_t{4} * x;
      for (int c = 0; c < 3; ++c) {
        // c = 0, 1, 2 shift by 16, 8 and 0, giving red, green and blue in that order.
        const std::uint32_t value = (pixel >> (16 - 8 * c)) & 0xFF;
        // Undoes premultiplication with rounding. For example, alpha 128 and stored value 64 give
        // (16 320 + 64) / 128 = 128. Fully transparent pixels get 0.
        out[c] = static_cast<unsigned char>(alpha ? (value * 255 + alpha / 2) / alpha : 0);
      }
      out[3] = static_cast<unsigned char>(alpha);
    }
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::string encodeFloorPng(cairo_surface_t* surface) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, appendBytes, nullptr);
  // One row buffer of width × 4 bytes is reused for every row.
  std::vector<unsigned char> row(static_cast<std::size_t>(cairo_image_surface_get_width(surface)) * 4);
  const bool written = writeRows(png, info, surface, row.data());
  // Frees both structures whether writing succeeded or not.
  png_destroy_write_struct(&png, &info);
  // An empty string signals failure to the caller.
  return written ? out : std::string();
}

}  // namespace olvero::renderfloor

#ifdef OLVERO_RENDER_FLOOR_MAIN
// Exits with 2 when the output path is missing, and with 1 when encoding produced nothing.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  using namespace olvero::renderfloor;
  cairo_surface_t* surface = drawFloorWidget(floorTextContext(), 2);
  const std::string png = encodeFloorPng(surface);
  cairo_surface_destroy(surface);
  std::ofstream(argv[1], std::ios::binary) << png;
  return png.empty() ? 1 : 0;
}
#endif
