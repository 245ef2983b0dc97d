/*
 * Tests loading pictures with LoadImageFile, finding the PNG encoder by MIME type, saving a canvas
 * with SavePngImage, and composing a chart with ComposeChart. ComposeChart loads a background
 * picture, hands a ChartGraphics to a drawing callback, and writes the result as a PNG into the
 * report folder. It also keeps the same pixels in memory as rows of RGBA bytes. The tests write
 * PNGs in many forms with helpers and read files back as ARGB words to compare them.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <filesystem>

#include "charts/chart_composition.h"
#include "charts/chart_graphics.h"
#include "charts/chart_image.h"
#include "charts/image_encoders.h"
#include "support/png_pixels.h"
#include "support/temp_folder.h"
#include "support/test_document.h"

namespace veltra {
namespace {

// Fully opaque, so the untouched pixels of a composed chart read back as exactly this value.
constexpr std::uint32_t OpaqueTeal = 0xFF108080;

TEST(LoadImageFile, GivesNothingForAMissingFile) {
  test::TemporaryFolder folder;
  // A missing file gives no image at all. An existing but unreadable file, as the next test shows,
  // still gives an image.
  EXPECT_FALSE(LoadImageFile(folder / "missing.png").has_value());
}

TEST(LoadImageFile, KeepsAnUndecodableFileAsAnImageThatSaysSo) {
  test::TemporaryFolder folder;
  test::WritePng(folder / "whole.png", 8, 8, test::PngForm::Rgba8);
  const std::string whole = test::ReadFile(folder / "whole.png");
  // Each byte string must still give an image, marked undecoded with UnknownImageFormat and a size
  // of zero. The cases are plain text, an empty file, and the first half of a valid 8 by 8 PNG.
  const auto check = [&](const std::string& name, const std::string& bytes) {
    test::WriteFile(folder / name, bytes);
    const std::optional<ChartImage> image = LoadImageFile(folder / name);
    ASSERT_TRUE(image.has_value()) << name;
    EXPECT_FALSE(image->decoded()) << name;
    EXPECT_EQ(image->status(), ImageStatus::UnknownImageFormat) << name;
    EXPECT_EQ(image->width(), 0) << name;
    EXPECT_EQ(image->height(), 0) << name;
  };
  check("text.png", "not a picture");
  check("empty.png", "");
  check("truncated.png", whole.substr(0, whole.size() / 2));
}

TEST(LoadImageFile, DecodesEveryFormOfPng) {
  test::TemporaryFolder folder;
  // Each form is written at 7 by 5 and must decode to that size: 8-bit RGBA, grey and palette,
  // palette with a transparency chunk, 16-bit RGB, and interlaced.
  const auto check = [&](test::PngForm form, const char* name) {
    test::WritePng(folder / name, 7, 5, form);
    const std::optional<ChartImage> image = LoadImageFile(folder / name);
    ASSERT_TRUE(image.has_value()) << name;
    EXPECT_TRUE(image->decoded()) << name;
    EXPECT_EQ(image->width(), 7) << name;
    EXPECT_EQ(image->height(), 5) << name;
  };
  check(test::PngForm::Rgba8, "rgba8.png");
  check(test::PngForm::Grey8, "grey8.png");
  check(test::PngForm::Palette8, "palette8.png");
  check(test::PngForm::PaletteWithTransparency, "palette-trns.png");
  check(test::PngForm::Rgb16, "rgb16.png");
  check(test::PngForm::Interlaced, "interlaced.png");
}

TEST(FindImageEncoder, MatchesTheMimeTypeExactly) {
  // Only the exact lower-case string matches. It returns index 0 and sets the class id to the PNG
  // encoder's. Any other string returns -1 and leaves the id unequal to the PNG one: different
  // case, a trailing space, a cut-short string, another type, or an empty string.
  const auto check = [](std::u16string_view mimeType, int expected) {
    ImageEncoderClassId classId{};
    EXPECT_EQ(FindImageEncoder(mimeType, classId), expected);
    EXPECT_EQ(classId == PngEncoderClassId, expected >= 0);
  };
  check(u"image/png", 0);
  check(u"IMAGE/PNG", -1);
  check(u"image/PNG", -1);
  check(u"image/png ", -1);
  check(u"image/pn", -1);
  check(u"image/jpeg", -1);
  check(u"", -1);
}

TEST(SavePngImage, WritesA32BitRgbaFileOfTheCanvasSize) {
  test::TemporaryFolder folder;
  // A new canvas is saved as 8-bit RGBA at its own size, and its corner pixels are transparent
  // with white colour.
  const ChartCanvas canvas(13, 7);
  ASSERT_EQ(SavePngImage(folder / "canvas.png", canvas), ImageStatus::Ok);
  const test::PngPixels pixels = test::ReadPngPixels(folder / "canvas.png");
  EXPECT_EQ(pixels.width, 13);
  EXPECT_EQ(pixels.height, 7);
  EXPECT_TRUE(pixels.rgba8);
  EXPECT_EQ(pixels.at(0, 0), 0x00FFFFFFu) << "a new canvas is transparent, in the paper's white";
  EXPECT_EQ(pixels.at(12, 6), 0x00FFFFFFu);
}

TEST(SavePngImage, TransparentPixelsCarryTheColourOfTheNearestDrawing) {
  // PDF viewers scale colour and mask apart: a black there would darken the edges.
  test::TemporaryFolder folder;
  ChartCanvas canvas(10, 3);
  {
    ChartGraphics graphics(canvas);
    graphics.FillPolygon(ArgbColor::FromArgb(0xFFFF0000), std::array{PointF{0, 0}, PointF{3, 0}, PointF{3, 3}, PointF{0, 3}});
    graphics.FillPolygon(ArgbColor::FromArgb(0xFF0000FF), std::array{PointF{7, 0}, PointF{10, 0}, PointF{10, 3}, PointF{7, 3}});
  }
  ASSERT_EQ(SavePngImage(folder / "canvas.png", canvas), ImageStatus::Ok);
  const test::PngPixels pixels = test::ReadPngPixels(folder / "canvas.png");
  // On row 1, red fills x 0 to 2 and blue fills x 7 to 9. The transparent pixels between take the
  // colour of the nearer square with alpha 0: x 3 and 4 are nearer red's last column, 2, and x 5
  // and 6 nearer blue's first column, 7.
  const std::uint32_t expected[] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0x00FF0000, 0x00FF0000,
                                    0x000000FF, 0x000000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(pixels.at(x, 1), expected[x]) << x;
}

TEST(SavePngImage, ReportsAFileThatCannotBeWritten) {
  test::TemporaryFolder folder;
  const ChartCanvas canvas(4, 4);
  // A missing parent folder and a path that is itself a folder both give WriteFailed.
  EXPECT_EQ(SavePngImage(folder / "no-such-folder/canvas.png", canvas), ImageStatus::WriteFailed);
  EXPECT_EQ(SavePngImage(folder.path(), canvas), ImageStatus::WriteFailed);
}

class ComposeChartTest : public testing::Test {
 protected:
  // Data folders with empty artwork give ComposeChart its report folder, while the backgrounds
  // live in a temporary folder of their own.
  test::ScopedDataFolders data_{test::ScopedDataFolders::Artwork::Empty};
  test::TemporaryFolder artwork_;
};

TEST_F(ComposeChartTest, WritesTheBackgroundSizeAsAnArgbPngInTheReportFolder) {
  test::WriteSolidPng(artwork_ / "background.png", 1000, 600, OpaqueTeal);
  int elementCalls = 0;
  const ComposedChart chart =
      ComposeChart(artwork_ / "background.png", "chart.png", [&](ChartGraphics&) { ++elementCalls; });
  EXPECT_EQ(chart.path, data_.reportFolder() + "/chart.png");
  EXPECT_EQ(elementCalls, 1);
  const test::PngPixels pixels = test::ReadPngPixels(chart.path);
  EXPECT_EQ(pixels.width, 1000);
  EXPECT_EQ(pixels.height, 600);
  EXPECT_TRUE(pixels.rgba8);
  EXPECT_EQ(pixels.at(0, 0), OpaqueTeal);
  EXPECT_EQ(pixels.at(999, 599), OpaqueTeal);
}

// The report places the chart from its pixels in memory: they must be exactly what the
// file holds, translucent and transparent pixels included.
TEST_F(ComposeChartTest, KeepsThePixelsItWrote) {
  test::WriteSolidPng(artwork_ / "background.png", 60, 40, OpaqueTeal);
  const ComposedChart chart = ComposeChart(artwork_ / "background.png", "chart.png", [](ChartGraphics& graphics) {
    const std::array<PointF, 3> corner = {PointF{0, 0}, PointF{30, 0}, PointF{0, 20}};
    // A red fill with alpha 0x80 over the top-left corner gives the compared pixels some drawing
    // to hold.
    graphics.FillPolygon(ArgbColor::FromArgb(0x80FF0000), corner);
  });
  const test::PngPixels file = test::ReadPngPixels(chart.path);
  ASSERT_EQ(chart.pixels.width(), 60u);
  ASSERT_EQ(chart.pixels.height(), 40u);
  for (int y = 0; y < 40; ++y) {
    const std::uint8_t* rgba = chart.pixels.row(static_cast<unsigned>(y));
    for (int x = 0; x < 60; ++x, rgba += 4) {
      // Memory rows hold R, G, B, A bytes, packed here as A, R, G, B to match the ARGB words read
      // from the file. Every pixel of all 40 rows must agree.
      const std::uint32_t argb = (std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) |
                                 (std::uint32_t{rgba[1]} << 8) | rgba[2];
      ASSERT_EQ(argb, file.at(x, y)) << x << "," << y;
    }
  }
  EXPECT_NE(file.at(2, 2), OpaqueTeal) << "the polygon was drawn";
}

TEST_F(ComposeChartTest, MakesNoChartWithoutAUsableBackground) {
  test::WriteFile(artwork_ / "broken.png", "not a picture");
  const auto check = [&](const std::string& background) {
    bool drew = false;
    // A missing or undecodable background gives an empty path and no pixels. It never calls the
    // drawing callback and writes no chart file.
    const ComposedChart chart = ComposeChart(background, "chart.png", [&](ChartGraphics&) { drew = true; });
    EXPECT_EQ(chart.path, "") << background;
    EXPECT_TRUE(chart.pixels.empty()) << background;
    EXPECT_FALSE(drew) << background;
    EXPECT_FALSE(std::filesystem::exists(data_.reportFolder() + "/chart.png")) << background;
  };
  check(artwork_ / "missing.png");
  check(artwork_ / "broken.png");
}

// Pictures without alpha are decoded by our own reader: every form the artwork comes
// in, whatever row filters the file uses, must give exactly its pixels.
TEST_F(ComposeChartTest, BackgroundsWithoutAlphaKeepEveryPixel) {
  // Covers every grey depth from 1 to 8, 8-bit RGB, and every palette depth. The width of 41 is
  // not a multiple of 8, so rows at 1, 2 and 4 bits end part way through a byte.
  const struct {
    int colourType;
    int bitDepth;
  } forms[] = {{PNG_COLOR_TYPE_GRAY, 1}, {PNG_COLOR_TYPE_GRAY, 2}, {PNG_COLOR_TYPE_GRAY, 4}, {PNG_COLOR_TYPE_GRAY, 8},
               {PNG_COLOR_TYPE_RGB, 8},  {PNG_COLOR_TYPE_PALETTE, 1}, {PNG_COLOR_TYPE_PALETTE, 2},
               {PNG_COLOR_TYPE_PALETTE, 4}, {PNG_COLOR_TYPE_PALETTE, 8}};
  for (const auto& form : forms) {
    const std::string what = std::to_string(form.colourType) + "/" + std::to_string(form.bitDepth);
    // The helper's returned words are compared with the composed pixels in row order, so each
    // pixel must match exactly, whatever filter its row used.
    const std::vector<std::uint32_t> expected =
        test::WritePatternPng(artwork_ / "pattern.png", 41, 9, form.colourType, form.bitDepth);
    const ComposedChart chart = ComposeChart(artwork_ / "pattern.png", "chart.png", [](ChartGraphics&) {});
    ASSERT_EQ(chart.pixels.width(), 41u) << what;
    std::vector<std::uint32_t> placed;
    for (unsigned y = 0; y < chart.pixels.height(); ++y) {
      const std::uint8_t* rgba = chart.pixels.row(y);
      for (unsigned x = 0; x < chart.pixels.width(); ++x, rgba += 4) {
        placed.push_back((std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) |
                         (std::uint32_t{rgba[1]} << 8) | rgba[2]);
      }
    }
    EXPECT_EQ(placed, expected) << what;
  }
}

}  // namespace
}  // namespace veltra
