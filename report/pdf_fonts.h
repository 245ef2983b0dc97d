#pragma once
#include <hpdf.h>

#include <string>

namespace veltra {

// The encoder of every Korean text in the reports: code page 949 with all of its
// Hangul syllables (the plain EUC-KR encoder lacks the 8,822 that the code page adds,
// such as the one in the name 똠).
inline constexpr const char* KoreanTextEncoder = "KSCms-UHC-H";

// Loads a TrueType file (not embedded) and returns its font with the Korean encoder.
HPDF_Font LoadKoreanFont(HPDF_Doc doc, const std::string& fontFile);

}  // namespace veltra
