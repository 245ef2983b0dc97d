#pragma once
// The vertical bars of the score charts: a bar picture stretched upward from a baseline.
#include "charts/chart_geometry.h"

namespace veltra {

inline constexpr int ScoreBarWidth = 23;
// A score of 100 makes a bar 258 pixels high.
inline constexpr double ScoreBarPixelsPerPoint = 2.58;

// Truncation toward zero. A value outside the range of int, or NaN, gives the lowest
// int, as the processor's own conversion does; as a height it draws nothing.
int TruncateToPixel(double value);

// The bar for `score` standing on `baseline` (pixels from the top of the canvas) at
// left edge `x`: top and height are truncated separately, so a bar may end one pixel
// above the baseline. Scores are not clamped.
PixelRect ScoreBarRect(int x, float score, int baseline);

}  // namespace veltra
