#pragma once
// Reading back the pixels of PNG files, and writing one-colour PNG fixtures.
#include <cstdint>
#include <string>
#include <vector>

namespace veltra::test {

struct PngPixels {
  int width = 0;
  int height = 0;
  bool rgba8 = false;  // stored as 8-bit RGBA (32 bits per pixel, straight alpha)
  std::vector<std::uint32_t> argb;

  std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t alphaAt(int x, int y) const { return static_cast<std::uint8_t>(at(x, y) >> 24); }
};

// Throws std::runtime_error when the file is not a readable PNG.
PngPixels ReadPngPixels(const std::string& path);

// A `width` x `height` PNG filled with one 0xAARRGGBB colour.
void WriteSolidPng(const std::string& path, int width, int height, std::uint32_t argb);

// A PNG of the given libpng colour type and bit depth whose neighbouring pixels differ,
// written with libpng's own choice of row filters (for 8-bit grey and RGB it picks a
// filter per row); palettes have 2^depth colours, grey 2^depth levels. Returns the
// pixels as 0xAARRGGBB.
std::vector<std::uint32_t> WritePatternPng(const std::string& path, int width, int height, int colourType,
                                           int bitDepth);

// The data of all IDAT chunks of a PNG file: its compressed rows.
std::string CompressedRows(const std::string& pngBytes);

}  // namespace veltra::test
