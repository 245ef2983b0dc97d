#include "platform/font_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/file_system.h"
#include "platform/linux/fontconfig_handles.h"

namespace veltra {
namespace {

struct FontStandIn {
  std::string_view windowsFileName;  // compared without regard to case
  const char* family;
  const char* knownPath;
};

// NanumGothic is installed under its own name. H2GTRM is a plain gothic face for body
// text; NanumBarunGothic is the Nanum gothic drawn for screens and small print, and it
// keeps table cells of 7.5 pt readable.
constexpr std::array FontStandIns = {
    FontStandIn{"nanumgothic.ttf", "NanumGothic", "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"},
    FontStandIn{"h2gtrm.ttf", "NanumBarunGothic", "/usr/share/fonts/truetype/nanum/NanumBarunGothic.ttf"},
};

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string FileName(const std::string& windowsPath) {
  const auto separator = windowsPath.find_last_of("\\/");
  return separator == std::string::npos ? windowsPath : windowsPath.substr(separator + 1);
}

// The regular TrueType file of `family`, if fontconfig knows one; fontconfig always
// offers some font, so the family of the match is checked.
std::string FindFamilyFile(const char* family) {
  FcPatternOwner pattern(FcPatternCreate());
  if (!pattern) return {};
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  FcPatternOwner match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return {};
  FcChar8* matchedFamily = nullptr;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &matchedFamily) != FcResultMatch ||
      FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    return {};
  }
  if (std::string_view(reinterpret_cast<const char*>(matchedFamily)) != family) return {};
  return reinterpret_cast<const char*>(file);
}

}  // namespace

std::string ResolveFontFile(const std::string& windowsPath) {
  const std::string name = LowerCase(FileName(windowsPath));
  for (const FontStandIn& standIn : FontStandIns) {
    if (name != standIn.windowsFileName) continue;
    if (PathExists(standIn.knownPath)) return standIn.knownPath;
    if (std::string file = FindFamilyFile(standIn.family); !file.empty()) return file;
  }
  return windowsPath;
}

}  // namespace veltra
