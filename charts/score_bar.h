#pragma once
// The vertical bars of the charts: a bar picture stretched upward from a baseline.
#include "charts/chart_geometry.h"

namespace veltra {

inline constexpr int ScoreBarWidth = 23;
// A score of 100 makes a bar 258 pixels high.
inline constexpr double ScoreBarPixelsPerPoint = 2.58;

// A bar `height` pixels high standing on `baseline` (pixels from the top of the
// canvas) at left edge `x`: top and height are truncated toward zero separately, so a
// bar may end one pixel above the baseline. A height that is no number or beyond int
// gives the lowest int, which draws nothing.
PixelRect VerticalBarRect(int x, int width, double baseline, double height);

// The bar for `score` on the score charts. Scores are not clamped.
PixelRect ScoreBarRect(int x, float score, int baseline);

}  // namespace veltra
