#pragma once
// Positions on a chart canvas, in pixels from its top-left corner, y downward.

namespace veltra {

// A rectangle on whole pixels; pictures are stretched into these.
struct PixelRect {
  int x;
  int y;
  int width;
  int height;
};

struct PointF {
  float x;
  float y;
};

}  // namespace veltra
