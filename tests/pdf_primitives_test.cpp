/*
 * Tests each drawing primitive alone on a fresh test document. Each case draws, saves and frees
 * the document into a temporary folder, then reads the PDF back and compares it with numbers
 * derived from the grid scale: text positions, image placements, or the raw or uncompressed bytes.
 * Palette and grid conversions are checked as plain values. Pie slices, cell text, text boxes and
 * wrapped text check geometry and how the box argument is moved. Image tests check placement,
 * masks, compression and the error line printed for bad pictures, and FitLines is checked by
 * measurement alone.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <filesystem>

#include "pdfdraw/cell_text.h"
#include "pdfdraw/image_file.h"
#include "pdfdraw/layout_grid.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/pie_slice.h"
#include "pdfdraw/text_box.h"
#include "pdfdraw/text_fit.h"
#include "pdfdraw/wrapped_text.h"
#include "platform/library_error.h"
#include "support/pdf_readback.h"
#include "support/png_pixels.h"
#include "support/temp_folder.h"
#include "support/test_request.h"
#include "support/test_document.h"

namespace veltra {
namespace {

using test::Korean;

using test::PngForm;

TEST(Palette, ComponentsAreStoredAsFloatFractions) {
  EXPECT_FLOAT_EQ(Palette.ColorOrange.r, 0.909803927f);
  EXPECT_FLOAT_EQ(Palette.ColorNavy.b, 0.396078438f);
  // Each alternate ice and sky-blue colour must differ from its base colour in at least the
  // compared component, so two entries collapsing into one is caught.
  EXPECT_NE(Palette.ColorIce.b, Palette.ColorIceAlt.b);
  EXPECT_NE(Palette.ColorSkyBlue.r, Palette.ColorSkyBlueAlt.r);
}

TEST(LayoutGrid, ConvertsGridPixelsToPoints) {
  // The full grid width maps to 595.276 points and the full grid height to 841.89, the A4 page
  // size in points; y is flipped, so grid row 0 is the page top and the last row reaches page y 0.
  EXPECT_NEAR(GridXToPoints(GridPageWidthPx), 595.276, 0.001);
  EXPECT_NEAR(GridYToPageY(0), 841.89, 0.001);
  EXPECT_NEAR(GridYToPageY(GridPageHeightPx), 0.0, 1e-6);
  // 417 grid pixels give about 100.05 points across but 100.08 down, so the two axes use slightly
  // different scales; the image test below relies on the vertical figure.
  EXPECT_NEAR(GridXToPoints(417), 100.05, 0.005);
  EXPECT_NEAR(GridHeightToPoints(417), 100.08, 0.005);
}

TEST(PieSlice, ReturnsTheEndPointOnTheCircle) {
  test::TemporaryFolder folder;
  test::TestDocument document;
  // Centre (100, 120), start point (100, 185) straight above at radius 65; the first quarter ends
  // at (165, 120) to the right, so slices run clockwise from the top.
  const HPDF_Point end =
      DrawPieSlice(document.page(), 100, 120, 100, 185, 65, Palette.ColorLightBlue, SliceFractions{0.0f, 0.25f});
  EXPECT_NEAR(end.x, 165.0, 0.01);
  EXPECT_NEAR(end.y, 120.0, 0.01);
  // The previous end point is passed as this slice's start, so slices chain; the half from 0.25 to
  // 0.75 ends at (35, 120), diametrically opposite.
  const HPDF_Point half = DrawPieSlice(document.page(), 100, 120, end.x, end.y, 65, Palette.ColorMidBlue,
                                       SliceFractions{0.25f, 0.75f});
  EXPECT_NEAR(half.x, 35.0, 0.01);
  EXPECT_NEAR(half.y, 120.0, 0.01);
  document.SaveAndFree(folder / "pie.pdf");
  const std::string content = test::UncompressedPdfText(folder / "pie.pdf");
  // Each slice path must begin with a move to the centre followed by a line to the start point.
  EXPECT_NE(content.find("100 120 m\n100 185 l"), std::string::npos);
  EXPECT_TRUE(test::QpdfCheckClean(folder / "pie.pdf"));
}

TEST(CellText, WalksTheRowFromLeftToRight) {
  test::TemporaryFolder folder;
  test::TestDocument document;
  // The box is moved by every call, so after each draw left and right describe the cell just drawn
  // while bottom stays at 600.
  HPDF_Rect box{0, 600, 372.857f, 0};
  const char* texts[] = {"AAA", "BBB", "CCC"};
  float lefts[3];
  float rights[3];
  for (int i = 0; i < 3; ++i) {
    // The 25 and 160 act as grid pixels: 25 px is about 5.998 pt of gap and 160 px about 38.39 pt
    // of width, so the first cell starts at 372.857 + 5.998 = 378.856 and ends at 417.245.
    DrawCellText(document.page(), document.font(), 25, box, 160, Palette.ColorCharcoal, texts[i], HPDF_TALIGN_LEFT);
    lefts[i] = box.left;
    rights[i] = box.right;
    EXPECT_EQ(box.bottom, 600.0f);
  }
  EXPECT_NEAR(lefts[0], 378.856, 0.001);
  EXPECT_NEAR(rights[0], 417.245, 0.001);
  EXPECT_NEAR(lefts[1] - rights[0], 5.998, 0.001);
  // Every cell keeps the same width, so the third cell's span equals the first's.
  EXPECT_NEAR(rights[2] - lefts[2], rights[0] - lefts[0], 0.001);
  document.SaveAndFree(folder / "cells.pdf");
  const auto placed = test::TextsOnPage(folder / "cells.pdf");
  for (int i = 0; i < 3; ++i) {
    const test::PlacedText* text = test::FindText(placed, texts[i]);
    ASSERT_NE(text, nullptr) << texts[i];
    EXPECT_NEAR(text->left, lefts[i], 0.5) << texts[i];
    // Left-aligned text starts at its cell's left within half a point and must end inside the
    // cell, on a baseline near the box bottom of 600.
    EXPECT_LT(text->right, rights[i]);
    EXPECT_GT(text->bottom, 598.0);
    EXPECT_LT(text->top, 610.0);
  }
}

TEST(TextBox, StandsOnTheBoxBottomWhateverItsTop) {
  test::TemporaryFolder folder;
  test::TestDocument document;
  // Both boxes share bottom 566 but have tops of 0 and 9999; the text must be placed from the
  // bottom alone, so both names land at the same height.
  DrawTextBox(document.page(), document.font(), Korean("이서윤"), 10.5f, HPDF_Rect{96, 566, 196, 0},
              Palette.ColorBlack, HPDF_TALIGN_LEFT);
  DrawTextBox(document.page(), document.font(), Korean("김똠이"), 10.5f, HPDF_Rect{296, 566, 396, 9999},
              Palette.ColorBlack, HPDF_TALIGN_LEFT);
  document.SaveAndFree(folder / "box.pdf");
  const auto placed = test::TextsOnPage(folder / "box.pdf");
  const test::PlacedText* first = test::FindText(placed, "이서윤");
  const test::PlacedText* second = test::FindText(placed, "김똠이");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr) << "a syllable only code page 949 has must come out unchanged";
  EXPECT_NEAR(first->left, 96.0, 0.5);
  EXPECT_NEAR(first->bottom, second->bottom, 0.01);
  EXPECT_GT(first->bottom, 564.0);
  EXPECT_LT(first->top, 566.0 + 12.6 + 2.0);
}

// The library's text rectangle draws nothing of a word wider than its box; such texts
// are drawn smaller instead, inside the box.
TEST(TextBox, TextWiderThanItsBoxIsDrawnSmallerNotDropped) {
  test::TemporaryFolder folder;
  test::TestDocument document;
  DrawTextBox(document.page(), document.font(), Korean("연립일차방정식"), 8.5f, HPDF_Rect{100, 500, 155, 0},
              Palette.ColorBlack, HPDF_TALIGN_LEFT);
  // With a gap of 0 the cell begins at the old right edge 300, and after the call cell.right is
  // about 300 + 38.39, the bound the centred number must stay inside.
  HPDF_Rect cell{0, 400, 300, 0};
  DrawCellText(document.page(), document.font(), 0, cell, 160, Palette.ColorCharcoal, "4294967295",
               HPDF_TALIGN_CENTER);
  DrawTextBox(document.page(), document.font(), "short", 8.5f, HPDF_Rect{100, 300, 155, 0}, Palette.ColorBlack,
              HPDF_TALIGN_LEFT);
  document.SaveAndFree(folder / "fit.pdf");
  const auto texts = test::TextsOnPage(folder / "fit.pdf");
  const struct {
    const char* text;
    double left;
    double right;
    double bottom;
  } expected[] = {{"연립일차방정식", 100, 155, 500}, {"4294967295", 300, cell.right, 400}, {"short", 100, 155, 300}};
  for (const auto& e : expected) {
    const test::PlacedText* placed = test::FindText(texts, e.text);
    ASSERT_NE(placed, nullptr) << e.text;
    EXPECT_GE(placed->left, e.left - 0.5) << e.text;
    EXPECT_LE(placed->right, e.right + 0.5) << e.text;
    // A bottom up to 2.5 pt below the box is allowed for descenders of shrunken text.
    EXPECT_GT(placed->bottom, e.bottom - 2.5) << e.text;
  }
  const test::PlacedText* fitting = test::FindText(texts, "short");
  // The 8.0 lower bound on height shows "short" was not shrunk from 8.5 pt.
  EXPECT_GT(fitting->top - fitting->bottom, 8.0) << "a text that fits keeps its size";
}

struct WrappedResult {
  // The wrap box's bottom after drawing; it starts at 700 and drops by one pitch for each line
  // drawn.
  float bottomAfter;
  std::vector<test::PlacedText> lines;
};

// Draws into a box whose left edge is 50, whose first line sits on 700 and whose right edge is 50
// + width, using its own folder and document, and returns the moved bottom with every text read
// back.
WrappedResult Wrap(const std::string& utf8, float size, float width) {
  test::TemporaryFolder folder;
  test::TestDocument document;
  HPDF_Rect box{50, 700, 50 + width, 0};
  DrawWrappedText(document.page(), document.font(), box, Palette.ColorCharcoal, Korean(utf8), HPDF_TALIGN_LEFT, size);
  document.SaveAndFree(folder / "wrapped.pdf");
  return {box.bottom, test::TextsOnPage(folder / "wrapped.pdf")};
}

TEST(WrappedText, MovesTheBoxDownOneLinePitchPerLine) {
  // One line pitch is 6 × size / ArtworkScaleY; at 9 pt that is 12.96 pt, so three finished lines
  // move the bottom from 700 to 661.12.
  const float pitch9 = static_cast<float>(6 * 9 / ArtworkScaleY);
  EXPECT_NEAR(pitch9, 12.96, 0.005);
  EXPECT_FLOAT_EQ(Wrap("one\ntwo\nthree\n", 9, 300).bottomAfter, 700 - 3 * pitch9);
  // Consecutive newlines add no pitch, so "one", two empty lines and "two" cost only two pitches.
  EXPECT_FLOAT_EQ(Wrap("one\n\n\ntwo\n", 9, 300).bottomAfter, 700 - 2 * pitch9) << "no empty lines";
  // Text with no closing newline draws nothing and leaves the box where it was.
  const WrappedResult unfinished = Wrap("abc", 9, 300);
  EXPECT_FLOAT_EQ(unfinished.bottomAfter, 700.0f);
  EXPECT_TRUE(unfinished.lines.empty());
}

TEST(WrappedText, BreaksLongLinesAndDropsLeadingSpaces) {
  std::string paragraph;
  for (int i = 0; i < 12; ++i) paragraph += "수학 공부를 꾸준히 합니다. ";
  // Twelve repeated sentences run well past 300 pt and must wrap into at least three lines; the
  // second paragraph begins with a space that must not indent it.
  const WrappedResult result = Wrap(paragraph + "\n" + " 둘째 문단\n", 9, 300);
  ASSERT_GE(result.lines.size(), 3u);
  double lowest = 1000;
  double rightmost = 0;
  for (const auto& line : result.lines) {
    lowest = std::min(lowest, line.bottom);
    rightmost = std::max(rightmost, line.right);
    EXPECT_GE(line.left, 49.5) << line.text;
  }
  const test::PlacedText* second = test::FindText(result.lines, "둘째");
  ASSERT_NE(second, nullptr);
  EXPECT_NEAR(second->left, 50.0, 0.5) << "the line does not begin with the space";
  // Lines are broken only once they pass the right edge, so one character may overrun 350; the 20
  // pt margin allows that single character.
  EXPECT_LT(rightmost, 50 + 300 + 20) << "a line may run over the box by the last character only";
  EXPECT_LT(result.bottomAfter, 700 - 2 * 12.9);
}

TEST(ImageFile, PlacesByTopLeftAndScalesFromTheGrid) {
  test::TemporaryFolder folder;
  test::WritePng(folder / "chart.png", 417, 417, PngForm::Rgba8);
  test::TestDocument document;
  // DrawImageFile takes the top-left corner (10, 800) and returns the drawn height, 417 /
  // ArtworkScaleY ≈ 100.08; a missing file returns 0 and places nothing, hence exactly one
  // placement below.
  EXPECT_NEAR(DrawImageFile(document.doc(), document.page(), folder / "chart.png", 10, 800), 100.08, 0.005);
  EXPECT_EQ(DrawImageFile(document.doc(), document.page(), folder / "missing.png", 10, 800), 0.0f);
  document.SaveAndFree(folder / "image.pdf");
  const auto placements = test::ImagePlacements(folder / "image.pdf");
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_NEAR(placements[0].width, 417 / ArtworkScaleX, 0.001);
  EXPECT_NEAR(placements[0].height, 417 / ArtworkScaleY, 0.001);
  EXPECT_NEAR(placements[0].left, 10, 0.001);
  // The image hangs down from the given top, so its bottom is 800 minus its height.
  EXPECT_NEAR(placements[0].bottom, 800 - 417 / ArtworkScaleY, 0.001);
  EXPECT_TRUE(test::QpdfCheckClean(folder / "image.pdf"));
}

// Alpha pictures are split into colour and a soft mask, both compressed; an opaque one
// needs no mask.
TEST(ImageFile, AlphaPicturesGetACompressedMaskOnlyWhenTransparent) {
  test::TemporaryFolder folder;
  // Same size and colour; only the alpha differs.
  test::WriteSolidPng(folder / "opaque.png", 200, 100, 0xFF2B99D8);
  test::WriteSolidPng(folder / "half.png", 200, 100, 0x802B99D8);
  test::TestDocument document;
  DrawImageFile(document.doc(), document.page(), folder / "opaque.png", 0, 800);
  DrawImageFile(document.doc(), document.page(), folder / "half.png", 0, 600);
  document.SaveAndFree(folder / "alpha.pdf");
  const std::string content = test::UncompressedPdfText(folder / "alpha.pdf");
  std::size_t masks = 0;
  // Counted in the uncompressed text so that /SMask keys inside compressed object streams are
  // found too; only the transparent picture may have one.
  for (auto at = content.find("/SMask"); at != std::string::npos; at = content.find("/SMask", at + 1)) ++masks;
  EXPECT_EQ(masks, 1u);
  // Every image stream, masks included, is compressed in the file as written.
  const std::string written = test::ReadFile(folder / "alpha.pdf");
  std::size_t images = 0;
  // For each image, the dictionary from the nearest preceding "<<" to the next ">>" must name a
  // /Filter.
  for (auto at = written.find("/Subtype /Image"); at != std::string::npos; at = written.find("/Subtype /Image", at + 1)) {
    const std::size_t dictionaryEnd = written.find(">>", at);
    const std::size_t dictionaryStart = written.rfind("<<", at);
    EXPECT_NE(written.substr(dictionaryStart, dictionaryEnd - dictionaryStart).find("/Filter"), std::string::npos);
    ++images;
  }
  EXPECT_EQ(images, 3u) << "two colour images and one mask";
  EXPECT_TRUE(test::QpdfCheckClean(folder / "alpha.pdf"));
}

// Pictures without alpha go into the PDF as their files' compressed rows, undecoded:
// the rows must come out of the PDF as exactly the file's pixels, whichever row
// filters the file used, and the file's compressed bytes must be in the PDF as they are.
TEST(ImageFile, PicturesWithoutAlphaKeepTheirFilesCompressedRows) {
  const struct {
    const char* name;
    int colourType;
    int bitDepth;
  } forms[] = {
      {"grey8.png", PNG_COLOR_TYPE_GRAY, 8},
      {"rgb8.png", PNG_COLOR_TYPE_RGB, 8},
      // (pdfimages writes 1-bit pictures in black and white whatever their palette.)
      {"palette2.png", PNG_COLOR_TYPE_PALETTE, 2},
      {"palette4.png", PNG_COLOR_TYPE_PALETTE, 4},
      {"palette8.png", PNG_COLOR_TYPE_PALETTE, 8},
  };
  // WritePatternPng returns the ARGB pixels it wrote, which become the expected result after
  // extraction.
  for (const auto& form : forms) {
    test::TemporaryFolder folder;
    // An odd width, so that packed rows end inside a byte.
    const std::vector<std::uint32_t> pixels = test::WritePatternPng(folder / form.name, 37, 23, form.colourType,
                                                                    form.bitDepth);
    test::TestDocument document;
    DrawImageFile(document.doc(), document.page(), folder / form.name, 0, 800);
    document.SaveAndFree(folder / "rows.pdf");
    // CompressedRows takes the compressed row bytes out of the PNG file; they must appear byte for
    // byte in the PDF, proving the rows were copied without decoding.
    EXPECT_NE(test::ReadFile(folder / "rows.pdf").find(test::CompressedRows(test::ReadFile(folder / form.name))),
              std::string::npos)
        << form.name;
    const std::vector<std::string> images = test::ExtractImages(folder / "rows.pdf", folder.path());
    ASSERT_EQ(images.size(), 1u) << form.name;
    const test::PngPixels placed = test::ReadPngPixels(images[0]);
    ASSERT_EQ(placed.width, 37) << form.name;
    ASSERT_EQ(placed.height, 23) << form.name;
    EXPECT_EQ(placed.argb, pixels) << form.name;
    EXPECT_TRUE(test::QpdfCheckClean(folder / "rows.pdf")) << form.name;
  }
}

struct PictureCase {
  const char* name;
  PngForm form;
  // Whether the picture is expected to be drawn, or to throw LibraryError and print the library's
  // error line.
  bool drawn;
};

TEST(ImageFile, PicturesAreDrawnOrAbandonTheReportNeverCrash) {
  test::TemporaryFolder folder;
  const PictureCase cases[] = {
      {"rgba.png", PngForm::Rgba8, true},
      {"grey.png", PngForm::Grey8, true},
      {"palette.png", PngForm::Palette8, true},
      {"palette-alpha.png", PngForm::PaletteWithTransparency, false},
      {"deep.png", PngForm::Rgb16, false},
      {"interlaced.png", PngForm::Interlaced, false},
      // The name decides the loader: an upper-case extension goes to the JPEG loader.
      {"upper.PNG", PngForm::Rgba8, false},
  };
  for (const PictureCase& c : cases) {
    test::WritePng(folder / c.name, 40, 30, c.form);
    test::TestDocument document;
    // The library's error handler prints to stdout, so it is captured per case and must hold the
    // error line exactly when drawing or saving threw.
    testing::internal::CaptureStdout();
    bool drawn = true;
    try {
      DrawImageFile(document.doc(), document.page(), folder / c.name, 0, 100);
      document.SaveAndFree(folder / "out.pdf");
    } catch (const LibraryError&) {
      drawn = false;
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(drawn, c.drawn) << c.name;
    EXPECT_EQ(printed.starts_with("ERROR: error_no="), !c.drawn) << c.name;
  }
  const std::string good = test::ReadFile(folder / "rgba.png");
  // A picture without alpha is not decoded: its chunks' checksums catch the damage.
  std::string corrupt = test::ReadFile(folder / "grey.png");
  // The flipped bit lies inside the first image data chunk, so only that chunk's checksum reveals
  // the damage.
  corrupt[corrupt.find("IDAT") + 6] ^= 0x10;
  const struct {
    const char* name;
    std::string bytes;
  } broken[] = {
      {"truncated.png", good.substr(0, good.size() / 2)},
      {"corrupt.png", corrupt},
      {"not-a.png", "GIF89a this is no PNG"},
      {"empty.png", ""},
  };
  for (const auto& b : broken) {
    test::WriteFile(folder / b.name, b.bytes);
    test::TestDocument document;
    testing::internal::CaptureStdout();
    // Truncated, corrupt, foreign and empty files all throw and print the same single line.
    EXPECT_THROW(DrawImageFile(document.doc(), document.page(), folder / b.name, 0, 100), LibraryError) << b.name;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: error_no=103B, detail_no=1\n") << b.name;
  }
  // An error that drawing recorded before the picture is not blamed on the picture.
  test::TestDocument document;
  testing::internal::CaptureStdout();
  // An error already recorded on the document must be the one thrown, and its message must not
  // mention the picture.
  document.doc().RecordError(HPDF_STRING_OUT_OF_RANGE, 0);
  try {
    DrawImageFile(document.doc(), document.page(), folder / "rgba.png", 0, 100);
    ADD_FAILURE() << "the recorded error is thrown";
  } catch (const LibraryError& error) {
    EXPECT_EQ(error.errorNumber(), HPDF_STRING_OUT_OF_RANGE);
    EXPECT_EQ(std::string(error.what()).find("picture"), std::string::npos) << error.what();
  }
  // Drains the captured output so the next test starts without it.
  testing::internal::GetCapturedStdout();
}

}  // namespace
}  // namespace veltra

namespace veltra {
namespace {

// Sizes and lines of texts for boxes of a given width, measured by the library.
TEST(FitLines, KeepsShrinksToSixPointsWrapsThenEllipsizes) {
  test::TestDocument document;
  const HPDF_Font font = document.font();
  const NarrowText name = Korean("정수와 유리수의 덧셈과 뺄셈");
  // The name's width at 8 pt is the unit for every box width below.
  const float atEight = TextWidthInPoints(font, name, 8.0f);
  const NarrowText ellipsis = Korean("…");
  // Compares the narrow bytes directly, as the ellipsis is itself narrow text.
  const auto endsWith = [](const NarrowText& text, const NarrowText& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  };
  const struct {
    const char* what;
    NarrowText text;
    float width;
    int maxLines;
    std::size_t lines;
    bool ellipsized;
  } cases[] = {
      {"fills 99.9 % of its box: kept", name, atEight / 0.999f, 1, 1, false},
      {"a little too wide: shrunk", name, atEight * 0.9f, 1, 1, false},
      {"too wide at 6 pt, one line allowed", name, atEight * 0.5f, 1, 1, true},
      {"too wide at 6 pt, two lines allowed", name, atEight * 0.5f, 2, 2, false},
      {"too wide even on two lines", name, atEight * 0.25f, 2, 2, true},
      {"one word wider than the box", Korean("가나다라마바사아자차카타파하"), 30.0f, 2, 2, true},
  };
  for (const auto& c : cases) {
    // Each result must keep its size between SmallestLegibleSize and the nominal 8, have every
    // line non-empty and within the width, and end in an ellipsis only where stated.
    const FittedLines fitted = FitLines(font, c.text, 8.0f, c.width, c.maxLines);
    EXPECT_EQ(fitted.lines.size(), c.lines) << c.what;
    EXPECT_GE(fitted.size, SmallestLegibleSize) << c.what;
    EXPECT_LE(fitted.size, 8.0f) << c.what;
    for (const NarrowText& line : fitted.lines) {
      EXPECT_LE(TextWidthInPoints(font, line, fitted.size), c.width) << c.what;
      EXPECT_FALSE(line.empty()) << c.what;
    }
    EXPECT_EQ(endsWith(fitted.lines.back(), ellipsis), c.ellipsized) << c.what;
  }
  // A width exactly equal to the measured text still fits, so the size stays exactly 8.
  EXPECT_EQ(FitLines(font, name, 8.0f, atEight, 1).size, 8.0f) << "a text that fits keeps its size exactly";
  // A nominal size already below the smallest legible one is not raised to it.
  EXPECT_EQ(FitLines(font, name, 5.0f, 10.0f, 1).size, 5.0f) << "a nominal size below 6 stays";
  const FittedLines wrapped = FitLines(font, name, 8.0f, atEight * 0.5f, 2);
  // The two lines joined by one space give back the original, so the break falls on a space, which
  // is consumed.
  EXPECT_EQ(Cp949ToUtf8(wrapped.lines[0] + " " + wrapped.lines[1]), "정수와 유리수의 덧셈과 뺄셈")
      << "broken between words, nothing lost";
}

}  // namespace
}  // namespace veltra
