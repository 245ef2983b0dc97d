#include "platform/font_families.h"

#include <array>

#include "platform/linux/fontconfig_handles.h"

namespace veltra {
namespace {

struct FamilyStandIn {
  std::string_view windowsFamily;
  const char* installedFamily;
};

// NanumGothic's bold is sturdy at the small sizes of chart letters. NanumBarunGothic
// is drawn for screens like the Windows interface face it replaces, and keeps a
// unit's name readable on the progress chart. Dotum is known by its Windows name
// 돋움체 and by the chart's own spelling 돋음체.
constexpr std::array FamilyStandIns = {
    FamilyStandIn{"돋음체", "NanumGothic"},
    FamilyStandIn{"돋움체", "NanumGothic"},
    FamilyStandIn{"맑은 고딕", "NanumBarunGothic"},
};

// Listing, unlike matching, never substitutes another family.
bool IsFamilyInstalled(const std::string& family) {
  FcPatternOwner pattern(FcPatternCreate());
  FcObjectSetOwner objects(FcObjectSetBuild(FC_FAMILY, nullptr));
  if (!pattern || !objects) return false;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcFontSetOwner fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  return fonts && fonts->nfont > 0;
}

}  // namespace

std::optional<std::string> ResolveFontFamily(std::string_view family) {
  std::string name(family);
  if (IsFamilyInstalled(name)) return name;
  for (const FamilyStandIn& standIn : FamilyStandIns) {
    if (standIn.windowsFamily == family && IsFamilyInstalled(standIn.installedFamily)) {
      return std::string(standIn.installedFamily);
    }
  }
  return std::nullopt;
}

}  // namespace veltra
