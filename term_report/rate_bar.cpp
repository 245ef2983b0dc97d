/*
 * Draws a rate bar as two filled PDF rectangles that share a left edge and a height: the Silver
 * track across trackWidth, then the coloured bar over it.
 */
#include "term_report/rate_bar.h"

#include <cmath>

#include "pdfdraw/palette.h"

namespace veltra {
namespace {

constexpr float PercentOfWhole = 100.0f;

void FillRectangle(HPDF_Page page, float left, float bottom, float width, float height, HPDF_RGBColor colour) {
  HPDF_Page_SetRGBFill(page, colour.r, colour.g, colour.b);
  HPDF_Page_Rectangle(page, left, bottom, width, height);
  HPDF_Page_Fill(page);
}

}  // namespace

float RateBarWidth(const RateBarRow& row, float rate) {
  // For example, trackWidth 200 and rate 25 give right = 50 + left and then a width of 50. The add
  // and the subtract both round in float.
  const float right = row.trackWidth * rate / PercentOfWhole + row.left;
  const float width = right - row.left;
  return std::isfinite(width) ? width : 0.0f;
}

void FillRateBar(HPDF_Page page, const RateBarRow& row, float rate, HPDF_RGBColor colour) {
  const float height = row.top - row.bottom;
  FillRectangle(page, row.left, row.bottom, row.trackWidth, height, Palette.ColorSilver);
  FillRectangle(page, row.left, row.bottom, RateBarWidth(row, rate), height, colour);
}

}  // namespace veltra
