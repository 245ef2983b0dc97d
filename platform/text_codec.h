#pragma once
// Conversions between the program's narrow text (code page 949) and UTF-16/UTF-8.
#include <string>
#include <string_view>

namespace veltra {

// Narrow text is code page 949 (EUC-KR with the Unified Hangul Code extensions)
// everywhere inside the program: request fields, PDF text and chart labels.
using NarrowText = std::string;

// A byte from 0x81 starts a two-byte character of code page 949 (where it is not the
// second byte of one): texts are cut only before such a byte or after a byte below it.
inline bool IsCp949LeadByte(char byte) { return static_cast<unsigned char>(byte) >= 0x81; }

// Whole-text conversion. Bytes that are not valid code page 949 yield no text.
bool WidenCp949(std::string_view narrow, std::u16string& wide);

// Whole-text conversion that never fails: each byte or pair that code page 949 does
// not define becomes U+FFFD (which narrows back to "?"). An ASCII byte is never part
// of such a pair, so the JSON syntax around a stray byte stays as it was.
std::u16string WidenCp949WithReplacement(std::string_view narrow);

// A character the code page lacks becomes "?"; unpaired surrogates do too.
NarrowText NarrowCp949(std::u16string_view wide);

// UTF-8 <-> code page 949, for files and terminals that speak UTF-8.
bool Utf8ToCp949(std::string_view utf8, NarrowText& narrow);
std::string Cp949ToUtf8(std::string_view narrow);

// The program's own Korean texts are written in UTF-8 in the sources; this gives them
// in the narrow code page. Throws std::invalid_argument for text that is not UTF-8.
NarrowText Cp949Text(std::string_view utf8);

// UTF-8 <-> UTF-16 (for keys and for text handed to the drawing libraries).
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view wide);

}  // namespace veltra
