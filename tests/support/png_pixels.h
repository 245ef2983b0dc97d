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

}  // namespace veltra::test
