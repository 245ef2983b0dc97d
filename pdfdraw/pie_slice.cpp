#include "pdfdraw/pie_slice.h"

#include <cmath>

namespace veltra {
namespace {

constexpr float DegreesPerTurn = 360.0f;

}  // namespace

bool IsDrawableSlice(SliceFractions fractions) {
  const float from = fractions.from * DegreesPerTurn;
  const float to = fractions.to * DegreesPerTurn;
  return std::isfinite(from) && std::isfinite(to) && std::fabs(to - from) < DegreesPerTurn;
}

HPDF_Point DrawPieSlice(HPDF_Page page, float cx, float cy, float fromX, float fromY, float radius,
                        HPDF_RGBColor colour, SliceFractions fractions) {
  HPDF_Page_SetRGBFill(page, colour.r, colour.g, colour.b);
  HPDF_Page_MoveTo(page, cx, cy);
  HPDF_Page_LineTo(page, fromX, fromY);
  HPDF_Page_Arc(page, cx, cy, radius, fractions.from * DegreesPerTurn, fractions.to * DegreesPerTurn);
  const HPDF_Point end = HPDF_Page_GetCurrentPos(page);
  HPDF_Page_LineTo(page, cx, cy);
  HPDF_Page_Fill(page);
  return end;
}

}  // namespace veltra
