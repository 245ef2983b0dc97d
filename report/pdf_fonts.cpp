/*
 * Loads a TrueType file into the document and returns its font under the Korean text encoder.
 */
#include "report/pdf_fonts.h"

namespace veltra {

HPDF_Font LoadKoreanFont(HPDF_Doc doc, const std::string& fontFile) {
  const char* name = HPDF_LoadTTFontFromFile(doc, fontFile.c_str(), HPDF_TRUE);
  return HPDF_GetFont(doc, name ? name : "", KoreanTextEncoder);
}

}  // namespace veltra
