#include "score_report/difficulty_section.h"

#include <array>

#include "json/json_fields.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/pie_slice.h"

namespace veltra {
namespace {

// Page positions and lengths in points, y up from the bottom edge.
constexpr float RingCentreX = 100.0f;
constexpr float RingCentreY = 120.0f;
constexpr float RingOuterRadius = 65.0f;
constexpr float RingInnerRadius = 32.0f;
constexpr float GreyBlack = 0.0f;
constexpr float GreyWhite = 1.0f;

struct DifficultyLevel {
  const char* key;
  HPDF_RGBColor colour;
};
constexpr std::array DifficultyLevels = {
    DifficultyLevel{"dif1", Palette.ColorLightBlue},
    DifficultyLevel{"dif2", Palette.ColorMidBlue},
    DifficultyLevel{"dif3", Palette.ColorDeepBlue},
    DifficultyLevel{"dif4", Palette.ColorNavy},
};

void FillDisc(HPDF_Page page, float radius, HPDF_RGBColor colour) {
  HPDF_Page_SetRGBFill(page, colour.r, colour.g, colour.b);
  HPDF_Page_Circle(page, RingCentreX, RingCentreY, radius);
  HPDF_Page_Fill(page);
}

}  // namespace

void DrawDifficultySection(HPDF_Page page, const JsonObject& diffInfo) {
  const int total = GetIntField(diffInfo, "exam_cnt");
  // Without a positive total the shares are infinite or negative: no slices then,
  // only the white centre.
  if (total > 0) {
    HPDF_Point from{RingCentreX, RingCentreY + RingOuterRadius};
    float covered = 0.0f;
    for (const DifficultyLevel& level : DifficultyLevels) {
      const int count = GetIntField(diffInfo, level.key);
      if (count <= 0) continue;
      const float end = static_cast<float>(count) / static_cast<float>(total) + covered;
      const SliceFractions fractions{covered, end};
      switch (ClassifySlice(fractions)) {
        case SliceShape::Arc:
          from = DrawPieSlice(page, RingCentreX, RingCentreY, from.x, from.y, RingOuterRadius, level.colour, fractions);
          break;
        case SliceShape::FullDisc:
          // A level that holds a full turn or more covers the whole ring; the next
          // slice starts where this one ends on the circle.
          FillDisc(page, RingOuterRadius, level.colour);
          from = PointOnCircle(RingCentreX, RingCentreY, RingOuterRadius, end);
          break;
        case SliceShape::Nothing: break;
      }
      covered = end;
    }
  }
  HPDF_Page_SetGrayStroke(page, GreyBlack);
  HPDF_Page_SetGrayFill(page, GreyWhite);
  HPDF_Page_Circle(page, RingCentreX, RingCentreY, RingInnerRadius);
  HPDF_Page_Fill(page);
}

}  // namespace veltra
