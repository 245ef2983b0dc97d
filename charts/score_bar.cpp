#include "charts/score_bar.h"

#include <limits>

namespace veltra {

int TruncateToPixel(double value) {
  constexpr double Lowest = std::numeric_limits<int>::min();
  constexpr double BeyondHighest = -Lowest;
  if (!(value > Lowest - 1.0 && value < BeyondHighest)) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

PixelRect ScoreBarRect(int x, float score, int baseline) {
  const double height = static_cast<double>(score) * ScoreBarPixelsPerPoint;
  return {x, TruncateToPixel(baseline - height), ScoreBarWidth, TruncateToPixel(height)};
}

}  // namespace veltra
