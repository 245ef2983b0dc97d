#pragma once
#include <hpdf.h>

#include <string>

#include "pdf/pdf_document.h"

namespace veltra {

// The encoder of every Korean text in the reports: code page 949 with all of its
// Hangul syllables (the plain EUC-KR encoder lacks the 8,822 that the code page adds,
// such as the one in the name 똠).
inline constexpr const char* KoreanTextEncoder = "KSCms-UHC-H";

// Loads a TrueType file and returns its font with the Korean encoder. The glyphs the
// report uses are embedded: a viewer that lacks the font, or that matches Korean
// fonts by character set rather than by name, would otherwise draw the text in
// whatever Korean font it finds first.
// Throws LibraryError when the font cannot be loaded.
HPDF_Font LoadKoreanFont(PdfDocument& doc, const std::string& fontFile);

}  // namespace veltra
