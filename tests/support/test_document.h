#pragma once
// A one-page A4 document with the score report's font, for drawing tests.
#include <hpdf.h>

#include <functional>
#include <string>

#include "pdf/pdf_document.h"
#include "support/temp_folder.h"

namespace veltra::test {

class TestDocument {
 public:
  TestDocument();
  PdfDocument& doc() { return document_; }
  HPDF_Page page() const { return page_; }
  HPDF_Font font() const { return font_; }
  // Saves into `path` and frees the document.
  void SaveAndFree(const std::string& path);

 private:
  PdfDocument document_;
  HPDF_Page page_ = nullptr;
  HPDF_Font font_ = nullptr;
};

// Draws with `draw` on a fresh page, saves it as page.pdf in `folder` (a test fails when
// qpdf finds a fault in it) and returns the file's path.
std::string DrawAndSave(const TemporaryFolder& folder, const std::function<void(TestDocument&)>& draw);

// Writes a small one-colour PNG in the given form (picture fixtures).
enum class PngForm { Rgba8, Grey8, Palette8, PaletteWithTransparency, Rgb16, Interlaced };
void WritePng(const std::string& path, int width, int height, PngForm form);

}  // namespace veltra::test
