#include "platform/text_codec.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace veltra {
namespace {

constexpr const char* Cp949Name = "CP949";
constexpr const char* Utf8Name = "UTF-8";
constexpr const char* Utf16Name = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr const char* QuestionMark = "?";

// One conversion descriptor, closed on every path.
class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv_open ") + from + " -> " + to + " failed");
    }
  }
  ~IconvHandle() { iconv_close(handle_); }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  iconv_t get() const { return handle_; }

 private:
  iconv_t handle_;
};

// Opening a descriptor loads and sets up the code page tables; each thread keeps the
// few it uses.
iconv_t Descriptor(const char* to, const char* from) {
  thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<IconvHandle>> descriptors;
  auto& slot = descriptors[{to, from}];
  if (!slot) slot = std::make_unique<IconvHandle>(to, from);
  iconv(slot->get(), nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
  return slot->get();
}

// One UTF-16 code unit as the bytes a conversion to UTF-16 writes.
std::string Utf16Unit(char16_t unit) { return std::string(reinterpret_cast<const char*>(&unit), sizeof unit); }

constexpr char16_t Utf16ReplacementCharacter = u'\uFFFD';
constexpr unsigned char Cp949FirstLeadByte = 0x81;
constexpr unsigned char Cp949LastLeadByte = 0xFE;
constexpr unsigned char Cp949FirstNonAsciiTrailByte = 0x81;
constexpr unsigned char Cp949LastTrailByte = 0xFE;

bool InRange(unsigned char byte, unsigned char first, unsigned char last) { return byte >= first && byte <= last; }

// How many input bytes one malformed or unconvertible character takes. A code page
// 949 pair counts as one unless its second byte is ASCII: that byte is kept, so that
// a stray lead byte before a quotation mark cannot swallow it.
std::size_t InvalidCharacterBytes(const char* from, std::size_t inUnitBytes, const char* in, std::size_t inLeft) {
  std::size_t skip = inUnitBytes;
  if (inUnitBytes == 2 && inLeft >= 4) {
    char16_t unit;
    std::memcpy(&unit, in, 2);
    char16_t next;
    std::memcpy(&next, in + 2, 2);
    if (unit >= 0xD800 && unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) skip = 4;
  }
  if (std::string_view(from) == Cp949Name && inLeft >= 2 &&
      InRange(static_cast<unsigned char>(in[0]), Cp949FirstLeadByte, Cp949LastLeadByte) &&
      InRange(static_cast<unsigned char>(in[1]), Cp949FirstNonAsciiTrailByte, Cp949LastTrailByte)) {
    skip = 2;
  }
  return skip > inLeft ? inLeft : skip;
}

// Converts `in` completely. `mark`, in the target encoding, stands for each input
// character that is malformed or that the target lacks, and the conversion goes on;
// without a mark such a character fails the conversion.
bool Convert(const char* to, const char* from, std::string_view in, std::size_t inUnitBytes,
             const std::optional<std::string>& mark, std::string& out) {
  const iconv_t cd = Descriptor(to, from);
  out.clear();
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr);
    if (result != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    if (!mark) return false;
    // EILSEQ or EINVAL: skip the character and mark it.
    const std::size_t skip = InvalidCharacterBytes(from, inUnitBytes, inPtr, inLeft);
    inPtr += skip;
    inLeft -= skip;
    out += *mark;
  }
  return true;
}

std::string_view Bytes(std::u16string_view wide) {
  return {reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(char16_t)};
}

std::u16string FromBytes(const std::string& bytes) {
  std::u16string wide(bytes.size() / sizeof(char16_t), u'\0');
  std::memcpy(wide.data(), bytes.data(), wide.size() * sizeof(char16_t));
  return wide;
}

}  // namespace

bool WidenCp949(std::string_view narrow, std::u16string& wide) {
  std::string bytes;
  if (!Convert(Utf16Name, Cp949Name, narrow, 1, std::nullopt, bytes)) return false;
  wide = FromBytes(bytes);
  return true;
}

std::u16string WidenCp949WithReplacement(std::string_view narrow) {
  std::string bytes;
  Convert(Utf16Name, Cp949Name, narrow, 1, Utf16Unit(Utf16ReplacementCharacter), bytes);
  return FromBytes(bytes);
}

NarrowText NarrowCp949(std::u16string_view wide) {
  std::string narrow;
  Convert(Cp949Name, Utf16Name, Bytes(wide), 2, QuestionMark, narrow);
  return narrow;
}

bool Utf8ToCp949(std::string_view utf8, NarrowText& narrow) {
  std::string wideBytes;
  if (!Convert(Utf16Name, Utf8Name, utf8, 1, std::nullopt, wideBytes)) return false;
  narrow = NarrowCp949(FromBytes(wideBytes));
  return true;
}

NarrowText Cp949Text(std::string_view utf8) {
  NarrowText narrow;
  if (!Utf8ToCp949(utf8, narrow)) throw std::invalid_argument("not UTF-8: " + std::string(utf8));
  return narrow;
}

std::string Cp949ToUtf8(std::string_view narrow) {
  std::string utf8;
  Convert(Utf8Name, Cp949Name, narrow, 1, QuestionMark, utf8);
  return utf8;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::string bytes;
  Convert(Utf16Name, Utf8Name, utf8, 1, Utf16Unit(u'?'), bytes);
  return FromBytes(bytes);
}

std::string Utf16ToUtf8(std::u16string_view wide) {
  std::string utf8;
  Convert(Utf8Name, Utf16Name, Bytes(wide), 2, QuestionMark, utf8);
  return utf8;
}

}  // namespace veltra
