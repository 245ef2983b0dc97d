#pragma once
#include <hpdf.h>

namespace veltra {

// The start and end of a slice as fractions of a full turn, 0 at the top of the
// circle, growing clockwise. Either may lie beyond the first turn.
struct SliceFractions {
  float from;
  float to;
};

enum class SliceShape {
  Nothing,   // no visible extent, or an angle that is not a number
  Arc,       // less than a full turn
  FullDisc,  // a full turn or more: the whole circle
};

// How a slice is drawn. The PDF library must never be handed a full turn, an angle
// that is not finite, or an arc too narrow to show: its arc divides by the sine of
// half the extent, and walks arcs far beyond the first turn in steps that no longer
// change a float.
SliceShape ClassifySlice(SliceFractions fractions);

// The point on the circle at `turns` (0 at the top, clockwise).
HPDF_Point PointOnCircle(float cx, float cy, float radius, float turns);

// Fills one slice (SliceShape::Arc) from the centre, beginning at (fromX, fromY) on
// the circle, and returns the point on the circle where it ends (the next slice begins
// there). The angles are brought into the first turn before they reach the library.
HPDF_Point DrawPieSlice(HPDF_Page page, float cx, float cy, float fromX, float fromY, float radius,
                        HPDF_RGBColor colour, SliceFractions fractions);

}  // namespace veltra
