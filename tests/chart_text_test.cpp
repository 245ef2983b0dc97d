/*
 * Checks how chart fonts resolve Korean family names to Nanum families and files, and how drawn
 * text sits on the canvas and measures. RenderText draws one string on a 300 by 80 canvas, saves
 * it as a PNG in a temporary folder and reads the pixels back. FindInk reduces those pixels to the
 * box around every pixel with nonzero alpha. The drawing test compares that box with the top-left
 * corner, the measured width and the font size, and then counts solid and partly transparent
 * pixels inside it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "charts/chart_font.h"
#include "charts/chart_graphics.h"
#include "charts/image_encoders.h"
#include "platform/font_families.h"
#include "support/png_pixels.h"
#include "support/temp_folder.h"
#include "support/test_request.h"

namespace veltra {
namespace {

using test::Korean;

// The alpha byte is 0xFF, so fully inked pixels come back opaque; the dark-pixel count in the
// drawing test relies on that.
constexpr ArgbColor Black = ArgbColor::FromArgb(0xFF000000);
constexpr float ChartLetterPoints = 15.0f;
constexpr float ProgressLabelPoints = 25.0f;
// FontFileForText results are compared with this prefix plus a bare file name, so the trailing
// slash is part of the expected path.
constexpr const char* NanumFolder = "/usr/share/fonts/truetype/nanum/";

// The smallest rectangle holding every pixel with any ink.
struct InkBox {
  // The start values let the first inked pixel set every edge through min and max. A right edge of
  // -1 can only survive when no pixel had ink, which is what empty() tests.
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
  bool empty() const { return right < 0; }
};

// Any nonzero alpha counts as ink, however faint. For example, ink only at (41,22) and (55,39)
// gives left 41, top 22, right 55 and bottom 39.
InkBox FindInk(const test::PngPixels& pixels) {
  InkBox box;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      if (pixels.alphaAt(x, y) == 0) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return box;
}

// The measured width uses the same graphics object and font as the drawing, so the width bound in
// the drawing test compares like with like.
test::PngPixels RenderText(std::u16string_view text, const ChartFont& font, PointF topLeft, float* measured = nullptr) {
  test::TemporaryFolder folder;
  ChartCanvas canvas(300, 80);
  {
    // The inner scope ends the graphics object before the canvas is saved.
    ChartGraphics graphics(canvas);
    graphics.DrawText(text, font, Black, topLeft);
    if (measured) *measured = MeasureTextWidth(graphics, font, Korean(Utf16ToUtf8(text)));
  }
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value; a
  // failed save is reported and the read still runs.
  EXPECT_EQ(SavePngImage(folder / "text.png", canvas), ImageStatus::Ok);
  return test::ReadPngPixels(folder / "text.png");
}

TEST(FontFamilies, StandInsForTheWindowsFamiliesAreNanumFamilies) {
  EXPECT_EQ(ResolveFontFamily("돋음체").value_or(""), "NanumGothic");
  EXPECT_EQ(ResolveFontFamily("돋움체").value_or(""), "NanumGothic");
  EXPECT_EQ(ResolveFontFamily("맑은 고딕").value_or(""), "NanumBarunGothic");
  EXPECT_EQ(ResolveFontFamily("NanumGothic").value_or(""), "NanumGothic");
  EXPECT_FALSE(ResolveFontFamily("없는 글꼴").has_value());
  EXPECT_FALSE(ResolveFontFamily("No Such Family").has_value());
}

TEST(ChartFonts, ComeFromTheirFamilyOrTheGenericOne) {
  const ChartFont chart = CreateChartFont(ChartLetterPoints);
  EXPECT_EQ(chart.family, "NanumGothic");
  EXPECT_EQ(chart.points, ChartLetterPoints);
  EXPECT_EQ(chart.style, FontStyle::Bold);

  const std::optional<ChartFont> label = CreateFontOfFamily("맑은 고딕", ProgressLabelPoints, FontStyle::Regular);
  ASSERT_TRUE(label.has_value());
  EXPECT_EQ(label->family, "NanumBarunGothic");
  EXPECT_EQ(label->style, FontStyle::Regular);

  EXPECT_FALSE(CreateFontOfFamily("없는 글꼴", ProgressLabelPoints, FontStyle::Regular).has_value());
}

TEST(ChartFonts, HangulIsDrawnFromTheNanumFiles) {
  // The streamed text names the failing string, because several checks share this one lambda.
  const auto check = [](const ChartFont& font, std::u16string_view text, const std::string& file) {
    EXPECT_EQ(FontFileForText(font, text), NanumFolder + file) << Utf16ToUtf8(text);
  };
  const ChartFont chart = CreateChartFont(ChartLetterPoints);
  const ChartFont label = *CreateFontOfFamily("맑은 고딕", ProgressLabelPoints, FontStyle::Regular);
  check(chart, u"국어 A", "NanumGothicBold.ttf");
  // The same file is expected whether Hangul or Latin comes first, so the choice does not hang on
  // the first character.
  check(chart, u"A 국어", "NanumGothicBold.ttf");
  check(label, u"국어 A", "NanumBarunGothic.ttf");
  check(label, u"2단원 분수의 덧셈", "NanumBarunGothic.ttf");
}

TEST(ChartText, DrawsDarkInkBelowAndRightOfItsTopLeftCorner) {
  float measured = 0.0f;
  const test::PngPixels pixels = RenderText(u"국어 A", CreateChartFont(ChartLetterPoints), {40.0f, 20.0f}, &measured);
  const InkBox ink = FindInk(pixels);
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.left, 40);
  EXPECT_GE(ink.top, 20);
  // The ink may start up to 3 pixels right of the corner, leaving room for the glyph's left side
  // bearing.
  EXPECT_LE(ink.left, 43);
  EXPECT_LE(ink.right, 40 + static_cast<int>(measured) + 1);
  // 15 points are 20 pixels at 96 dpi (15 at 72 dpi); Hangul fills about the em.
  EXPECT_GE(ink.bottom - ink.top + 1, 18);
  EXPECT_LE(ink.bottom - ink.top + 1, 21);
  int dark = 0;
  int smoothed = 0;
  for (int y = ink.top; y <= ink.bottom; ++y) {
    for (int x = ink.left; x <= ink.right; ++x) {
      const std::uint8_t alpha = pixels.alphaAt(x, y);
      // The mask drops the alpha byte, so only fully opaque pixels with zero colour count as dark.
      dark += alpha == 0xFF && (pixels.at(x, y) & 0xFFFFFF) == 0;
      smoothed += alpha != 0 && alpha != 0xFF;
    }
  }
  EXPECT_GT(dark, 40) << "solid black strokes";
  EXPECT_GT(smoothed, 20) << "glyph edges are smoothed even at the default drawing quality";
}

// A 4 by 4 canvas is enough because nothing is drawn. The words joined by a space must measure
// more than twice one word, and doubling the size may be off from twice the width by at most 2.
TEST(MeasureTextWidth, GrowsWithTheTextAndTheSizeAndStopsAtTheMeasuringBox) {
  ChartCanvas canvas(4, 4);
  ChartGraphics graphics(canvas);
  const ChartFont font = *CreateFontOfFamily("맑은 고딕", ProgressLabelPoints, FontStyle::Regular);
  const ChartFont twice = *CreateFontOfFamily("맑은 고딕", 2 * ProgressLabelPoints, FontStyle::Regular);
  const float one = MeasureTextWidth(graphics, font, Korean("국어"));
  EXPECT_GT(one, 40.0f);
  EXPECT_GT(MeasureTextWidth(graphics, font, Korean("국어 국어")), 2 * one);
  EXPECT_NEAR(MeasureTextWidth(graphics, twice, Korean("국어")), 2 * one, 2.0f);
  EXPECT_EQ(MeasureTextWidth(graphics, font, ""), 0.0f);
  EXPECT_EQ(MeasureTextWidth(graphics, font, "\xC7"), 0.0f) << "half a character";
  EXPECT_LE(MeasureTextWidth(graphics, font, NarrowText(200, 'W')), 1000.0f);
}

}  // namespace
}  // namespace veltra
