#include "pdf/pdf_fonts.h"

namespace veltra {

HPDF_Font LoadKoreanFont(PdfDocument& doc, const std::string& fontFile) {
  // An error recorded earlier is reported as it stands, not as this font's.
  doc.ThrowIfFailed();
  const char* name = HPDF_LoadTTFontFromFile(doc.get(), fontFile.c_str(), HPDF_TRUE);
  doc.ThrowIfFailed("cannot load the font " + fontFile);
  const HPDF_Font font = HPDF_GetFont(doc.get(), name, KoreanTextEncoder);
  doc.ThrowIfFailed("cannot use the font " + fontFile);
  return font;
}

}  // namespace veltra
