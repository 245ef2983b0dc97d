#include "support/png_pixels.h"

#include <png.h>

#include <stdexcept>

namespace veltra::test {

PngPixels ReadPngPixels(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error("cannot read " + path);
  PngPixels pixels;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  pixels.rgba8 = image.format == PNG_FORMAT_RGBA;
  image.format = PNG_FORMAT_BGRA;  // on a little-endian machine, words of 0xAARRGGBB
  pixels.argb.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
  if (!png_image_finish_read(&image, nullptr, pixels.argb.data(), 0, nullptr)) {
    png_image_free(&image);
    throw std::runtime_error("cannot decode " + path);
  }
  return pixels;
}

void WriteSolidPng(const std::string& path, int width, int height, std::uint32_t argb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_BGRA;
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, argb);
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace veltra::test
