/*
 * Tests the chart drawing layer by drawing through ChartGraphics onto a ChartCanvas, saving it
 * with SavePngImage and reading the PNG's pixels back. The fixture's Render wraps that round trip,
 * and SolidPicture writes a one-colour PNG and loads it as a picture to draw. The checks cover how
 * DrawImage fills, clips and refuses rectangles, the bar rectangle ScoreBarRect computes from a
 * score, dashed lines, edge smoothing by drawing quality, and a translucent pen colour.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "charts/chart_graphics.h"
#include "charts/image_encoders.h"
#include "charts/score_bar.h"
#include "support/png_pixels.h"
#include "support/temp_folder.h"

namespace veltra {
namespace {

// Colours are ARGB words with alpha in the top byte, so this is fully opaque red.
constexpr std::uint32_t OpaqueRed = 0xFFFF0000;
// The value ScoreBarRect gives for y and height when the scaled score is too large for an int or
// is NaN.
constexpr int IntLowest = std::numeric_limits<int>::min();

class ChartDrawingTest : public testing::Test {
 protected:
  // Draws on a transparent canvas and reads back the PNG that SavePngImage writes.
  test::PngPixels Render(int width, int height, const std::function<void(ChartGraphics&)>& draw) {
    ChartCanvas canvas(width, height);
    {
      // The graphics object lives in its own scope, so it is destroyed before the canvas is saved.
      ChartGraphics graphics(canvas);
      draw(graphics);
    }
    // Every call writes the same file name, so each Render replaces the previous file.
    const std::string path = folder_ / "canvas.png";
    EXPECT_EQ(SavePngImage(path, canvas), ImageStatus::Ok);
    return test::ReadPngPixels(path);
  }

  std::optional<ChartImage> SolidPicture(int width, int height, std::uint32_t argb) {
    const std::string path = folder_ / "picture.png";
    // Goes through a real PNG file, so the picture is decoded the same way as artwork, and the
    // result is whatever LoadImageFile gives.
    test::WriteSolidPng(path, width, height, argb);
    return LoadImageFile(path);
  }

  // Only alpha tells: transparent pixels carry the colour of the nearest drawing.
  static bool AllTransparent(const test::PngPixels& pixels) {
    for (std::uint32_t pixel : pixels.argb) {
      // The top byte is alpha; any non-zero alpha means something was drawn there.
      if (pixel >> 24 != 0) return false;
    }
    return true;
  }

  test::TemporaryFolder folder_;
};

TEST_F(ChartDrawingTest, StretchesAPictureIntoExactlyItsRectangle) {
  const std::optional<ChartImage> picture = SolidPicture(2, 3, OpaqueRed);
  const test::PngPixels pixels = Render(64, 80, [&](ChartGraphics& graphics) {
    graphics.DrawImage(picture, PixelRect{10, 20, 30, 40});
  });
  // A 2 by 3 picture stretched into the rectangle at 10,20 of size 30 by 40 covers x 10 to 39 and
  // y 20 to 59. The four corners and the centre must be red, and one pixel past each edge must
  // stay untouched.
  for (const auto& [x, y] : std::array<std::pair<int, int>, 5>{{{10, 20}, {39, 20}, {10, 59}, {39, 59}, {25, 40}}}) {
    EXPECT_EQ(pixels.at(x, y), OpaqueRed) << "inside at " << x << "," << y;
  }
  for (const auto& [x, y] : std::array<std::pair<int, int>, 4>{{{9, 20}, {40, 20}, {10, 19}, {10, 60}}}) {
    EXPECT_EQ(pixels.alphaAt(x, y), 0) << "outside at " << x << "," << y;
  }
}

TEST_F(ChartDrawingTest, DrawsNothingForARectangleWithoutAreaOrAMissingPicture) {
  const std::optional<ChartImage> picture = SolidPicture(2, 2, OpaqueRed);
  test::WriteFile(folder_ / "broken.png", "not a picture");
  const std::optional<ChartImage> broken = LoadImageFile(folder_ / "broken.png");
  const auto check = [&](const std::optional<ChartImage>& image, PixelRect rect, const char* what) {
    EXPECT_TRUE(AllTransparent(Render(16, 16, [&](ChartGraphics& graphics) { graphics.DrawImage(image, rect); })))
        << what;
  };
  // Each case draws into a 16 by 16 canvas and must leave it fully transparent. Negative sizes are
  // not flipped: width -8 from x 12 would otherwise cover x 4 to 11. The rectangle at 20,20 lies
  // wholly outside the canvas.
  check(picture, {2, 2, 0, 8}, "zero width");
  check(picture, {2, 2, 8, 0}, "zero height");
  check(picture, {12, 2, -8, 8}, "negative width");
  check(picture, {2, 12, 8, -8}, "negative height");
  check(picture, {2, 2, 8, IntLowest}, "lowest height");
  check(picture, {20, 20, 8, 8}, "off the canvas");
  check(std::nullopt, {2, 2, 8, 8}, "missing picture");
  check(broken, {2, 2, 8, 8}, "undecoded picture");
}

TEST(ScoreBarRect, StandsOnTheBaselineWithTopAndHeightTruncatedApart) {
  const auto check = [](int x, float score, int baseline, PixelRect expected) {
    const PixelRect bar = ScoreBarRect(x, score, baseline);
    EXPECT_EQ(bar.x, expected.x) << score;
    EXPECT_EQ(bar.y, expected.y) << score;
    EXPECT_EQ(bar.width, expected.width) << score;
    EXPECT_EQ(bar.height, expected.height) << score;
  };
  // The expected values follow from 2.58 pixels per point, 258 for a score of 100. Height is the
  // scaled score truncated, and the top is the baseline minus the scaled score, truncated on its
  // own. For 85.5 the scaled score is 220.59, giving height 220 and top trunc(98.41) = 98, so the
  // bar ends at 318. x passes through unchanged and the width is always 23.
  check(240, 50.0f, 319, {240, 190, 23, 129});
  check(240, 0.0f, 319, {240, 319, 23, 0});
  check(240, 100.0f, 319, {240, 61, 23, 258});
  check(240, 120.0f, 319, {240, 9, 23, 309});
  check(240, 85.5f, 319, {240, 98, 23, 220});
  check(280, 72.25f, 319, {280, 132, 23, 186});
  check(278, 80.0f, 363, {278, 156, 23, 206});
  check(311, 60.0f, 363, {311, 208, 23, 154});
  // Scores are not clamped. -10 gives height trunc(-25.8) = -25 with the top below the baseline at
  // 344, and 120 reaches y 9.
  check(240, -10.0f, 319, {240, 344, 23, -25});
  // A score whose scaled value is too large for an int, and NaN, both give IntLowest for y and
  // height.
  check(240, 1e30f, 319, {240, IntLowest, 23, IntLowest});
  check(240, std::nanf(""), 319, {240, IntLowest, 23, IntLowest});
}

TEST_F(ChartDrawingTest, ScoreBarEndsOnePixelAboveTheBaselineWhenTruncationSaysSo) {
  const std::optional<ChartImage> bar = SolidPicture(23, 258, OpaqueRed);
  const test::PngPixels pixels = Render(320, 330, [&](ChartGraphics& graphics) {
    graphics.DrawImage(bar, ScoreBarRect(240, 85.5f, 319));
  });
  // The rectangle is 240,98 with size 23 by 220, so rows 98 to 317 and columns 240 to 262 are
  // filled. Row 97, row 318 and column 263 stay empty, and the 258-row picture is squeezed into
  // 220 rows.
  EXPECT_EQ(pixels.alphaAt(240, 97), 0);
  EXPECT_EQ(pixels.at(240, 98), OpaqueRed);
  EXPECT_EQ(pixels.at(262, 317), OpaqueRed);
  EXPECT_EQ(pixels.alphaAt(262, 318), 0);
  EXPECT_EQ(pixels.alphaAt(263, 200), 0);
}

TEST_F(ChartDrawingTest, CutsAnUnclampedBarAtTheCanvasEdge) {
  const std::optional<ChartImage> bar = SolidPicture(23, 258, OpaqueRed);
  const test::PngPixels pixels = Render(320, 330, [&](ChartGraphics& graphics) {
    graphics.DrawImage(bar, ScoreBarRect(240, 1e7f, 319));
  });
  // For 1e7 the top lies far above the canvas. The drawing is clipped at row 0, and the test
  // expects it to stop at row 318, above the baseline.
  EXPECT_EQ(pixels.at(240, 0), OpaqueRed);
  EXPECT_EQ(pixels.at(240, 318), OpaqueRed);
  EXPECT_EQ(pixels.alphaAt(240, 319), 0);
}

TEST_F(ChartDrawingTest, DashedLineLeavesGapsWhereASolidOneDoesNot) {
  const auto line = [&](DashStyle dash) {
    return Render(64, 20, [&](ChartGraphics& graphics) {
      // Both lines use HighQuality, so they differ only in dash style.
      graphics.SetDrawingQuality(DrawingQuality::HighQuality);
      graphics.DrawLine(ChartPen{ArgbColor::FromArgb(OpaqueRed), 4.0f, dash}, {0, 10}, {64, 10});
    });
  };
  // x 1, 6 and 11 lie in the first dash (0 to 11), 17 and 27 in the second (16 to 27) and 33 in
  // the third. x 12, 15, 28 and 31 lie in the gaps.
  const test::PngPixels solid = line(DashStyle::Solid);
  const test::PngPixels dashed = line(DashStyle::Dash);
  // Dashes of 12 pixels and gaps of 4 pixels (three and one pen widths) from x 0.
  for (int x : {1, 6, 11, 17, 27, 33}) {
    EXPECT_EQ(solid.at(x, 9), OpaqueRed) << x;
    EXPECT_EQ(dashed.at(x, 9), OpaqueRed) << x;
  }
  for (int x : {12, 15, 28, 31}) {
    EXPECT_EQ(solid.at(x, 9), OpaqueRed) << x;
    EXPECT_EQ(dashed.alphaAt(x, 9), 0) << x;
  }
  // The line runs along y 10, so row 9 is inside the 4-pixel pen while rows 7 and 12 are outside
  // it.
  EXPECT_EQ(solid.alphaAt(1, 7), 0) << "the pen is 4 pixels wide";
  EXPECT_EQ(solid.alphaAt(1, 12), 0);
}

TEST_F(ChartDrawingTest, SmoothsPolygonEdgesOnlyInHighQuality) {
  const std::array<PointF, 3> triangle = {PointF{2, 2}, PointF{30, 2}, PointF{2, 25}};
  // Counts pixels whose alpha is neither 0 nor 255, the partial coverage that smoothing leaves
  // along edges. Point 8,8 lies inside the triangle and is covered only by FillPolygon, not by the
  // 3-pixel outline; point 28,28 lies outside.
  const auto intermediateAlphas = [&](DrawingQuality quality, bool fill) {
    const test::PngPixels pixels = Render(32, 32, [&](ChartGraphics& graphics) {
      graphics.SetDrawingQuality(quality);
      if (fill) {
        graphics.FillPolygon(ArgbColor::FromArgb(OpaqueRed), triangle);
      } else {
        graphics.DrawPolygon(ChartPen{ArgbColor::FromArgb(OpaqueRed), 3.0f, DashStyle::Solid}, triangle);
      }
    });
    int count = 0;
    for (std::uint32_t pixel : pixels.argb) count += (pixel >> 24) != 0 && (pixel >> 24) != 0xFF;
    EXPECT_EQ(pixels.alphaAt(8, 8), fill ? 0xFF : 0x00) << "inside";
    EXPECT_EQ(pixels.alphaAt(28, 28), 0x00) << "outside";
    return count;
  };
  // Default quality must leave hard edges with no partial alpha, while HighQuality must give more
  // than ten such pixels, whether filled or outlined.
  EXPECT_EQ(intermediateAlphas(DrawingQuality::Default, true), 0);
  EXPECT_EQ(intermediateAlphas(DrawingQuality::Default, false), 0);
  EXPECT_GT(intermediateAlphas(DrawingQuality::HighQuality, true), 10);
  EXPECT_GT(intermediateAlphas(DrawingQuality::HighQuality, false), 10);
}

TEST_F(ChartDrawingTest, DrawsWithTheTranslucentPenColour) {
  const ArgbColor learner = ArgbColor::FromArgb(0x50D80C0C);
  const test::PngPixels pixels = Render(20, 20, [&](ChartGraphics& graphics) {
    graphics.DrawLine(ChartPen{learner, 3.0f, DashStyle::Solid}, {0, 10}, {20, 10});
  });
  // On a transparent canvas the pixel keeps the pen's alpha of exactly 0x50. Red and green must be
  // within 3 of the pen's, to allow for rounding.
  const std::uint32_t pixel = pixels.at(10, 10);
  EXPECT_EQ(pixel >> 24, 0x50u);
  EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 0xD8, 3);
  EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 0x0C, 3);
}

}  // namespace
}  // namespace veltra
