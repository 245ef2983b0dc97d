/*
 * Reads a request's bytes from a file or standard input and brings them to code page 949 in two
 * ways: ToRequestText for the job, which lets bad UTF-8 through as empty text, and ToBlockText for
 * the shared block, which refuses characters the code page lacks and 0 bytes.
 * FirstMissingCharacter only runs to name such a character when the conversion added question
 * marks.
 */
#include "cli/request_input.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "platform/c_locale.h"
#include "platform/file_system.h"

namespace veltra::cli {
namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

constexpr char16_t HighSurrogateFirst = 0xD800;
constexpr char16_t HighSurrogateLast = 0xDBFF;
constexpr char16_t LowSurrogateFirst = 0xDC00;
constexpr unsigned SupplementaryPlaneStart = 0x10000;
constexpr unsigned SurrogateBits = 10;

bool IsHighSurrogate(char16_t unit) { return unit >= HighSurrogateFirst && unit <= HighSurrogateLast; }

// Joins a surrogate pair: D83D DE00 gives 0x10000 + ((0x3D << 10) | 0x200) = 0x1F600; a single
// unit is its own code point.
unsigned CodePoint(const std::u16string& character) {
  if (character.size() == 1) return character[0];
  return SupplementaryPlaneStart + ((static_cast<unsigned>(character[0] - HighSurrogateFirst) << SurrogateBits) |
                                    static_cast<unsigned>(character[1] - LowSurrogateFirst));
}

// UTF-8 text without its byte-order mark, converted to code page 949 ("?" for a
// character the code page lacks). False when the text is not UTF-8.
bool Utf8RequestToCp949(std::string_view text, NarrowText& narrow) {
  if (text.starts_with(Utf8ByteOrderMark)) text.remove_prefix(Utf8ByteOrderMark.size());
  return Utf8ToCp949(text, narrow);
}

// The first character of `text` that code page 949 lacks, described for a message.
std::optional<std::string> FirstMissingCharacter(std::string_view text) {
  if (text.starts_with(Utf8ByteOrderMark)) text.remove_prefix(Utf8ByteOrderMark.size());
  const std::u16string wide = Utf8ToUtf16(text);
  for (std::size_t i = 0; i < wide.size();) {
    // A high surrogate at the very end has no partner and is taken alone.
    const bool pair = IsHighSurrogate(wide[i]) && i + 1 < wide.size();
    const std::u16string character = wide.substr(i, pair ? 2 : 1);
    i += character.size();
    // A "?" in the request also narrows to "?", so it is skipped rather than reported as missing.
    if (character != u"?" && NarrowCp949(character) == "?") {
      return "code page 949 has no character " + Utf16ToUtf8(character) +
             FormatInCLocale(" (U+%04X)", CodePoint(character));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadRequestBytes(const std::string& file, std::string& error) {
  if (file == "-") {
    // Reads to the end of input; only bad() counts as failure, since reaching end of file is
    // expected.
    std::string bytes(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>{});
    if (std::cin.bad()) {
      error = "cannot read standard input";
      return std::nullopt;
    }
    return bytes;
  }
  if (IsDirectory(file)) {
    error = "cannot read " + file + ": it is a folder";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + file;
    return std::nullopt;
  }
  return text.str();
}

NarrowText ToRequestText(const std::string& bytes, RequestEncoding encoding) {
  if (encoding == RequestEncoding::Cp949) return bytes;
  NarrowText narrow;
  if (!Utf8RequestToCp949(bytes, narrow)) return {};
  return narrow;
}

std::optional<NarrowText> ToBlockText(const std::string& bytes, RequestEncoding encoding, std::string& error) {
  NarrowText narrow;
  if (encoding == RequestEncoding::Cp949) {
    // Passed on as they are: the window replaces a byte the code page lacks, as build does.
    narrow = bytes;
  } else {
    if (!Utf8RequestToCp949(bytes, narrow)) {
      error = "the request is not UTF-8 text";
      return std::nullopt;
    }
    // The conversion puts "?" for a character the code page lacks.
    if (std::count(narrow.begin(), narrow.end(), '?') != std::count(bytes.begin(), bytes.end(), '?')) {
      if (auto missing = FirstMissingCharacter(bytes)) {
        error = *missing;
        return std::nullopt;
      }
    }
  }
  // This holds for both encodings; the offset counts bytes of the converted text, not of the file.
  if (const auto zero = narrow.find('\0'); zero != std::string::npos) {
    error = "the request holds a 0 byte at offset " + std::to_string(zero) + ", which would end it early";
    return std::nullopt;
  }
  return narrow;
}

std::optional<RequestEncoding> EncodingNamed(const std::string& name) {
  // Names are matched exactly, so "UTF-8" is unknown.
  if (name == "utf-8" || name == "utf8") return RequestEncoding::Utf8;
  if (name == "cp949") return RequestEncoding::Cp949;
  return std::nullopt;
}

}  // namespace veltra::cli
