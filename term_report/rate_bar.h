#pragma once
// The thin horizontal rate bars of the term report's first pages, drawn as PDF
// rectangles: a Silver track and over it a bar as long as the rate's share of it.
#include <hpdf.h>

namespace veltra {

struct RateBarRow {
  float left;
  float bottom;
  float top;
  float trackWidth;
};

// The bar's width for `rate` percent of `trackWidth`, in single precision and computed
// as (trackWidth x rate / 100 + left) - left. Not clamped; 0 for a rate that
// gives no finite width (NaN or infinite), which the PDF could not hold.
float RateBarWidth(const RateBarRow& row, float rate);

// Fills the track with ColorSilver, then the bar with `colour`.
void FillRateBar(HPDF_Page page, const RateBarRow& row, float rate, HPDF_RGBColor colour);

}  // namespace veltra
