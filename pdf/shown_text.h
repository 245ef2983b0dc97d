#pragma once
// What each font of a document shows, kept so that the saved file can map the fonts'
// character codes back to Unicode: the Korean fonts' codes are code page 949 byte
// pairs, which a viewer without the Korean code tables cannot read.
#include <hpdf.h>

#include <set>
#include <string_view>
#include <vector>

namespace veltra {

class ShownText {
 public:
  // Notes the character codes of `text` as `font` shows them. Only fonts with
  // two-byte codes (Type0) are noted: the others' encodings are standard ones.
  void Record(HPDF_Font font, std::string_view text);

  // Gives every noted font a compressed /ToUnicode map of the codes it has shown,
  // replacing the map of an earlier save. A failure is reported through the
  // document's error handler, like the library's own.
  void WriteToUnicodeMaps(HPDF_Doc doc);

 private:
  struct FontCodes {
    HPDF_Font font;
    std::set<HPDF_UINT16> codes;
    HPDF_Dict map = nullptr;
  };
  // In the order of first use, so that the maps' object numbers do not depend on
  // where the fonts lie in memory.
  std::vector<FontCodes> fonts_;
};

}  // namespace veltra
