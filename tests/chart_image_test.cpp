#include <gtest/gtest.h>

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

constexpr std::uint32_t OpaqueTeal = 0xFF108080;

TEST(LoadImageFile, GivesNothingForAMissingFile) {
  test::TemporaryFolder folder;
  EXPECT_FALSE(LoadImageFile(folder / "missing.png").has_value());
}

TEST(LoadImageFile, KeepsAnUndecodableFileAsAnImageThatSaysSo) {
  test::TemporaryFolder folder;
  test::WritePng(folder / "whole.png", 8, 8, test::PngForm::Rgba8);
  const std::string whole = test::ReadFile(folder / "whole.png");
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
  const std::uint32_t expected[] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0x00FF0000, 0x00FF0000,
                                    0x000000FF, 0x000000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(pixels.at(x, 1), expected[x]) << x;
}

TEST(SavePngImage, ReportsAFileThatCannotBeWritten) {
  test::TemporaryFolder folder;
  const ChartCanvas canvas(4, 4);
  EXPECT_EQ(SavePngImage(folder / "no-such-folder/canvas.png", canvas), ImageStatus::WriteFailed);
  EXPECT_EQ(SavePngImage(folder.path(), canvas), ImageStatus::WriteFailed);
}

class ComposeChartTest : public testing::Test {
 protected:
  test::ScopedDataFolders data_{test::ScopedDataFolders::Artwork::Empty};
  test::TemporaryFolder artwork_;
};

TEST_F(ComposeChartTest, WritesTheBackgroundSizeAsAnArgbPngInTheReportFolder) {
  test::WriteSolidPng(artwork_ / "background.png", 1000, 600, OpaqueTeal);
  int elementCalls = 0;
  const std::string path = ComposeChart(artwork_ / "background.png", "chart.png", [&](ChartGraphics&) { ++elementCalls; });
  EXPECT_EQ(path, data_.reportFolder() + "/chart.png");
  EXPECT_EQ(elementCalls, 1);
  const test::PngPixels pixels = test::ReadPngPixels(path);
  EXPECT_EQ(pixels.width, 1000);
  EXPECT_EQ(pixels.height, 600);
  EXPECT_TRUE(pixels.rgba8);
  EXPECT_EQ(pixels.at(0, 0), OpaqueTeal);
  EXPECT_EQ(pixels.at(999, 599), OpaqueTeal);
}

TEST_F(ComposeChartTest, MakesNoChartWithoutAUsableBackground) {
  test::WriteFile(artwork_ / "broken.png", "not a picture");
  const auto check = [&](const std::string& background) {
    bool drew = false;
    EXPECT_EQ(ComposeChart(background, "chart.png", [&](ChartGraphics&) { drew = true; }), "") << background;
    EXPECT_FALSE(drew) << background;
    EXPECT_FALSE(std::filesystem::exists(data_.reportFolder() + "/chart.png")) << background;
  };
  check(artwork_ / "missing.png");
  check(artwork_ / "broken.png");
}

}  // namespace
}  // namespace veltra
