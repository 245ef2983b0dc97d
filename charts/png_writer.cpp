#include "charts/png_writer.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "charts/cairo_check.h"
#include "pixels/transparent_colour.h"

namespace veltra {
namespace {

constexpr std::uint32_t ChannelMax = 0xFF;
constexpr int RgbaChannels = 4;

// The canvas keeps colours multiplied by alpha; PNG files keep them straight.
std::uint8_t Unpremultiply(std::uint32_t component, std::uint32_t alpha) {
  return static_cast<std::uint8_t>((component * ChannelMax + alpha / 2) / alpha);
}

std::vector<std::uint8_t> StraightRgba(cairo_surface_t* canvas, int width, int height) {
  const unsigned char* data = cairo_image_surface_get_data(canvas);
  const int stride = cairo_image_surface_get_stride(canvas);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * RgbaChannels);
  std::uint8_t* out = rgba.data();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x, out += RgbaChannels) {
      const std::uint32_t pixel = row[x];
      const std::uint32_t alpha = pixel >> 24;
      if (alpha == 0) continue;
      if (alpha == ChannelMax) {
        out[0] = static_cast<std::uint8_t>(pixel >> 16);
        out[1] = static_cast<std::uint8_t>(pixel >> 8);
        out[2] = static_cast<std::uint8_t>(pixel);
        out[3] = static_cast<std::uint8_t>(alpha);
        continue;
      }
      out[0] = Unpremultiply((pixel >> 16) & ChannelMax, alpha);
      out[1] = Unpremultiply((pixel >> 8) & ChannelMax, alpha);
      out[2] = Unpremultiply(pixel & ChannelMax, alpha);
      out[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  FillTransparentColour(rgba, static_cast<std::size_t>(width), static_cast<std::size_t>(height));
  return rgba;
}

}  // namespace

ImageStatus WriteRgbaPng(const std::string& path, cairo_surface_t* canvas) {
  cairo_surface_flush(canvas);
  CheckCairoStatus("cairo_surface_flush", cairo_surface_status(canvas));
  const int width = cairo_image_surface_get_width(canvas);
  const int height = cairo_image_surface_get_height(canvas);
  const std::vector<std::uint8_t> rgba = StraightRgba(canvas, width, height);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // Charts are written once and read once at once, by the PDF library: speed matters
  // more than a few kilobytes.
  image.flags = PNG_IMAGE_FLAG_FAST;
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return written ? ImageStatus::Ok : ImageStatus::WriteFailed;
}

}  // namespace veltra
