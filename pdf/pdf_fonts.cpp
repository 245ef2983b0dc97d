#include "pdf/pdf_fonts.h"

namespace veltra {

HPDF_Font LoadKoreanFont(PdfDocument& doc, const std::string& fontFile) {
  const char* name = HPDF_LoadTTFontFromFile(doc.get(), fontFile.c_str(), HPDF_TRUE);
  doc.ThrowIfFailed();
  const HPDF_Font font = HPDF_GetFont(doc.get(), name, KoreanTextEncoder);
  doc.ThrowIfFailed();
  return font;
}

}  // namespace veltra
