/*
 * Tests FillTransparentColour, which gives each fully transparent pixel the colour of its nearest
 * visible pixels and leaves its alpha at 0. Visible pixels keep their colour, equally near pixels
 * are averaged, and a colour's share follows its alpha. When no pixel is visible, every pixel
 * turns white.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pixels/transparent_colour.h"

namespace veltra {
namespace {

// One row of RGBA pixels, each written 0xRRGGBBAA.
using Row = std::vector<std::uint32_t>;

// Writes each pixel high byte first, as R, G, B, A.
std::vector<std::uint8_t> Bytes(const Row& row) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t pixel : row) {
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(pixel >> shift));
  }
  return bytes;
}

// In the faint case, red is 255 × 255 / 256, about 254 (0xFE), and blue is 255 × 1 / 256, rounded
// to 1.
TEST(FillTransparentColour, TransparentPixelsTakeTheColourOfTheNearestVisibleOnes) {
  const struct {
    const char* what;
    Row before;
    Row after;
  } cases[] = {
      {"spreads to the picture's edge", {0x00000000, 0x00000000, 0xFF000080}, {0xFF000000, 0xFF000000, 0xFF000080}},
      {"nearest wins",
       {0xFF0000FF, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x0000FFFF},
       {0xFF0000FF, 0xFF000000, 0xFF000000, 0x0000FF00, 0x0000FF00, 0x0000FFFF}},
      {"equally near: the mean", {0xFF0000FF, 0x00000000, 0x0000FFFF}, {0xFF0000FF, 0x80008000, 0x0000FFFF}},
      {"a faint pixel lends little of its colour",
       {0xFF0000FF, 0x00000000, 0x0000FF01},
       {0xFF0000FF, 0xFE000100, 0x0000FF01}},
      {"visible pixels keep theirs", {0x12345601, 0xABCDEF80}, {0x12345601, 0xABCDEF80}},
      {"nothing visible: the paper's white", {0x00000000, 0x00000000}, {0xFFFFFF00, 0xFFFFFF00}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> pixels = Bytes(c.before);
    // One row: the width is the pixel count and the height is 1.
    FillTransparentColour(pixels, c.before.size(), 1);
    EXPECT_EQ(pixels, Bytes(c.after)) << c.what;
  }
}

TEST(FillTransparentColour, ReachesAroundCornersInTwoDimensions) {
  // 3 x 3 with one visible pixel in a corner: every other pixel takes its colour.
  Row grid(9, 0x00000000);
  grid[8] = 0x20406080;
  std::vector<std::uint8_t> pixels = Bytes(grid);
  FillTransparentColour(pixels, 3, 3);
  Row expected(9, 0x20406000);
  expected[8] = 0x20406080;
  EXPECT_EQ(pixels, Bytes(expected));
}

}  // namespace
}  // namespace veltra
