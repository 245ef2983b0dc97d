#pragma once
#include <hpdf.h>

namespace veltra {

// The start and end of a slice as fractions of a full turn, 0 at the top of the
// circle, growing clockwise.
struct SliceFractions {
  float from;
  float to;
};

// True when the PDF library can draw the slice as an arc: finite angles less than a
// full turn apart. A full turn, an infinite or a NaN angle must never reach it.
bool IsDrawableSlice(SliceFractions fractions);

// Fills one slice from the centre, beginning at (fromX, fromY) on the circle, and
// returns the point on the circle where it ends (the next slice begins there).
HPDF_Point DrawPieSlice(HPDF_Page page, float cx, float cy, float fromX, float fromY, float radius,
                        HPDF_RGBColor colour, SliceFractions fractions);

}  // namespace veltra
