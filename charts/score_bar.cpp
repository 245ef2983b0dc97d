/*
 * Turns a score into its bar's pixel rectangle: the score times ScoreBarPixelsPerPoint gives the
 * height, standing on the baseline at `x`.
 */
#include "charts/score_bar.h"

#include "platform/truncation.h"

namespace veltra {

PixelRect VerticalBarRect(int x, int width, double baseline, double height) {
  return {x, TruncateTowardZero(baseline - height), width, TruncateTowardZero(height)};
}

PixelRect ScoreBarRect(int x, float score, int baseline) {
  return VerticalBarRect(x, ScoreBarWidth, baseline, static_cast<double>(score) * ScoreBarPixelsPerPoint);
}

}  // namespace veltra
