/*
 * Reads and writes PNG fixtures with libpng. The simplified png_image API decodes any PNG into
 * 32-bit words and writes one-colour images, while WritePatternPng uses the low-level writer so
 * that it can choose the colour type, bit depth and palette. WritePatternPng also returns the
 * pixels it encoded, so that what a reader decodes can be compared with them. CompressedRows walks
 * the chunk list of raw PNG bytes to gather the IDAT data. Failing to open or decode a file throws
 * std::runtime_error.
 */
#include "support/png_pixels.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>

namespace veltra::test {

PngPixels ReadPngPixels(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error("cannot read " + path);
  PngPixels pixels;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  // rgba8 records the file's own format, before that field is replaced by the format asked of the
  // decoder.
  pixels.rgba8 = image.format == PNG_FORMAT_RGBA;
  // libpng turns grey, palette and 16-bit files into this same layout, so every file reads back in
  // one word format that PngPixels::at returns.
  image.format = PNG_FORMAT_BGRA;  // on a little-endian machine, words of 0xAARRGGBB
  pixels.argb.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
  // A row stride of 0 lets libpng work out the stride from the width and the format.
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
  // One word per pixel in the same BGRA layout, so `argb` is written as given.
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, argb);
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) {
    throw std::runtime_error("cannot write " + path);
  }
}

std::vector<std::uint32_t> WritePatternPng(const std::string& path, int width, int height, int colourType,
                                           int bitDepth) {
  // 2^depth entries: depth 2 gives 4, depth 8 gives 256.
  const int paletteSize = 1 << bitDepth;
  std::vector<png_color> palette;
  for (int i = 0; i < paletteSize; ++i) {
    // Red rises evenly from 0 to 255 across the entries (depth 2: 0, 85, 170, 255). Green and blue
    // wrap as bytes: entry 7 has green 259, which becomes 3.
    palette.push_back(png_color{static_cast<png_byte>(i * 255 / (paletteSize - 1)), static_cast<png_byte>(i * 37),
                                static_cast<png_byte>(255 - i * 11)});
  }
  std::vector<std::uint32_t> argb;
  std::vector<std::vector<png_byte>> rows;
  for (int y = 0; y < height; ++y) {
    std::vector<png_byte> row;
    for (int x = 0; x < width; ++x) {
      // x, y and x*y together make neighbouring pixels differ, masked to 0..255; x = 1, y = 1
      // gives 7 + 13 + 1 = 21.
      const int value = (x * 7 + y * 13 + x * y) & 0xFF;
      if (colourType == PNG_COLOR_TYPE_PALETTE) {
        // The expected colour is looked up in the same palette that is written to the file, so the
        // returned pixels match what a correct decoder gives.
        const int index = value % paletteSize;
        row.push_back(static_cast<png_byte>(index));
        const png_color& c = palette[static_cast<std::size_t>(index)];
        argb.push_back(0xFF000000u | (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue);
      } else if (colourType == PNG_COLOR_TYPE_GRAY) {
        const int level = value % paletteSize;
        row.push_back(static_cast<png_byte>(level));
        // The level is scaled to 8 bits and copied into R, G and B: at depth 2, level 1 gives 85
        // (0xFF555555) and level 3 gives 255.
        argb.push_back(0xFF000000u | (std::uint32_t(level * 255 / (paletteSize - 1)) * 0x010101u));
      } else {
        const png_byte red = static_cast<png_byte>(value);
        // Green and blue wrap modulo 256 through the byte casts; the expected word is built from
        // those same bytes.
        const png_byte green = static_cast<png_byte>(x * 3);
        const png_byte blue = static_cast<png_byte>(255 - y * 5);
        row.insert(row.end(), {red, green, blue});
        argb.push_back(0xFF000000u | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue);
      }
    }
    rows.push_back(row);
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette is set before png_write_info so that PLTE is written ahead of the image data.
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), paletteSize);
  png_write_info(png, info);
  // Rows hold one byte per pixel; for depths below 8, packing makes libpng pack several samples
  // into each byte.
  if (bitDepth < 8) png_set_packing(png);
  for (const auto& row : rows) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  // The libpng structures are destroyed before the file they write through is closed.
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return argb;
}

// A chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte CRC, so each step
// skips 12 + length bytes. Length bytes 00 00 01 00 give 256, so the next chunk starts 268 bytes
// on. The walk stops when fewer than 12 bytes remain.
std::string CompressedRows(const std::string& pngBytes) {
  constexpr std::size_t Signature = 8;
  std::string rows;
  for (std::size_t at = Signature; at + 12 <= pngBytes.size();) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(pngBytes[i])); };
    const std::size_t length = (byte(at) << 24) | (byte(at + 1) << 16) | (byte(at + 2) << 8) | byte(at + 3);
    if (pngBytes.compare(at + 4, 4, "IDAT") == 0) rows += pngBytes.substr(at + 8, length);
    at += 12 + length;
  }
  return rows;
}

}  // namespace veltra::test
