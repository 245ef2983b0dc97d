#pragma once
// The 32-bit ARGB picture a chart is composed on.
#include <memory>

namespace veltra {

struct ChartSurfaceAccess;

class ChartCanvas {
 public:
  // Fully transparent at first. Throws LibraryError when the canvas cannot be made.
  ChartCanvas(int width, int height);
  ~ChartCanvas();
  ChartCanvas(ChartCanvas&&) noexcept;
  ChartCanvas& operator=(ChartCanvas&&) noexcept;

  int width() const;
  int height() const;

 private:
  friend struct ChartSurfaceAccess;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace veltra
