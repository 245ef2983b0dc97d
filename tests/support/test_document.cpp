/*
 * Fixtures for drawing tests. TestDocument creates a report document with one A4 page and the
 * Korean font loaded. DrawAndSave lets a test draw on that page, then saves the file, frees the
 * document and checks the file with qpdf. WritePng writes small one-colour PNGs in several libpng
 * forms.
 */
#include "support/test_document.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "platform/font_files.h"
#include "pdf/pdf_fonts.h"
#include "support/pdf_readback.h"

namespace veltra::test {

TestDocument::TestDocument() {
  if (!CreateReportDocument(document_)) throw std::runtime_error("no document");
  page_ = AddA4Page(document_);
  font_ = LoadKoreanFont(document_, ResolveFontFile("C:\\Windows\\Fonts\\NanumGothic.ttf"));
}

void TestDocument::SaveAndFree(const std::string& path) {
  // The document is saved before it is freed, since the page and font handles belong to it.
  SaveDocument(document_, path);
  document_.Free();
}

std::string DrawAndSave(const TemporaryFolder& folder, const std::function<void(TestDocument&)>& draw) {
  TestDocument document;
  draw(document);
  const std::string pdf = folder / "page.pdf";
  document.SaveAndFree(pdf);
  // EXPECT rather than ASSERT, so the path is still returned and the caller's checks still run.
  EXPECT_TRUE(QpdfCheckClean(pdf));
  return pdf;
}

void WritePng(const std::string& path, int width, int height, PngForm form) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  // The defaults are 8-bit RGBA with four bytes per pixel; Rgba8 and Interlaced keep them.
  int colourType = PNG_COLOR_TYPE_RGBA;
  int bitDepth = 8;
  int channels = 4;
  switch (form) {
    case PngForm::Rgba8: break;
    case PngForm::Grey8: colourType = PNG_COLOR_TYPE_GRAY; channels = 1; break;
    case PngForm::Palette8:
    case PngForm::PaletteWithTransparency: colourType = PNG_COLOR_TYPE_PALETTE; channels = 1; break;
    // Three samples of two bytes each make six bytes per pixel.
    case PngForm::Rgb16: colourType = PNG_COLOR_TYPE_RGB; bitDepth = 16; channels = 6; break;
    case PngForm::Interlaced: break;
  }
  png_set_IHDR(png, info, width, height, bitDepth, colourType,
               form == PngForm::Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[2] = {{40, 154, 219}, {255, 255, 255}};
  png_byte alpha[1] = {128};
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 2);
  // tRNS gives palette index 0 an alpha of 128; palette entries past the one listed stay opaque.
  if (form == PngForm::PaletteWithTransparency) png_set_tRNS(png, info, alpha, 1, nullptr);
  png_write_info(png, info);
  // Palette images use index 1 (white) throughout. Every other form repeats byte 0x80: mid grey,
  // half-alpha RGBA, or 16-bit samples of 0x8080.
  const png_byte sample = colourType == PNG_COLOR_TYPE_PALETTE ? 1 : 0x80;
  std::vector<png_byte> row(static_cast<std::size_t>(width * channels), sample);
  // For Adam7 libpng asks for every row once in each of its seven passes and picks out the pixels
  // each pass needs; since all rows are equal, the same row serves every time.
  const int passes = form == PngForm::Interlaced ? png_set_interlace_handling(png) : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

}  // namespace veltra::test
