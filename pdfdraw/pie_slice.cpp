#include "pdfdraw/pie_slice.h"

#include <cmath>
#include <numbers>

namespace veltra {
namespace {

constexpr float DegreesPerTurn = 360.0f;
// A hundredth of a degree is less than a thousandth of a point on the reports' rings.
constexpr float NarrowestArcDegrees = 0.01f;

// The slice's angles in degrees with whole turns taken off, so that the library is
// handed angles within the first turn.
struct SliceDegrees {
  float from;
  float to;
};

SliceDegrees WithinFirstTurn(SliceFractions fractions) {
  const float wholeTurns = std::floor(fractions.from);
  return {(fractions.from - wholeTurns) * DegreesPerTurn, (fractions.to - wholeTurns) * DegreesPerTurn};
}

}  // namespace

SliceShape ClassifySlice(SliceFractions fractions) {
  if (!std::isfinite(fractions.from) || !std::isfinite(fractions.to)) return SliceShape::Nothing;
  const SliceDegrees degrees = WithinFirstTurn(fractions);
  const float extent = degrees.to - degrees.from;
  if (!std::isfinite(extent)) return SliceShape::Nothing;
  if (extent >= DegreesPerTurn) return SliceShape::FullDisc;
  if (extent < NarrowestArcDegrees) return SliceShape::Nothing;
  return SliceShape::Arc;
}

HPDF_Point PointOnCircle(float cx, float cy, float radius, float turns) {
  const double angle = (static_cast<double>(turns) - std::floor(static_cast<double>(turns))) * 2.0 * std::numbers::pi;
  return HPDF_Point{static_cast<float>(cx + radius * std::sin(angle)), static_cast<float>(cy + radius * std::cos(angle))};
}

HPDF_Point DrawPieSlice(HPDF_Page page, float cx, float cy, float fromX, float fromY, float radius,
                        HPDF_RGBColor colour, SliceFractions fractions) {
  const SliceDegrees degrees = WithinFirstTurn(fractions);
  HPDF_Page_SetRGBFill(page, colour.r, colour.g, colour.b);
  HPDF_Page_MoveTo(page, cx, cy);
  HPDF_Page_LineTo(page, fromX, fromY);
  HPDF_Page_Arc(page, cx, cy, radius, degrees.from, degrees.to);
  const HPDF_Point end = HPDF_Page_GetCurrentPos(page);
  HPDF_Page_LineTo(page, cx, cy);
  HPDF_Page_Fill(page);
  return end;
}

}  // namespace veltra
