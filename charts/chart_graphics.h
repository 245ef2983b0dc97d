#pragma once
// Drawing onto a chart canvas: pictures, texts, lines and polygons.
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "charts/chart_canvas.h"
#include "charts/chart_font.h"
#include "charts/chart_geometry.h"
#include "charts/chart_image.h"
#include "charts/chart_paint.h"
#include "platform/text_codec.h"

namespace veltra {

enum class DrawingQuality {
  // Hard-edged lines and polygons, bilinear stretching: what bar charts want.
  Default,
  // Anti-aliased lines and polygon edges, smooth (bicubic-like) stretching.
  HighQuality,
};

// Draws onto one canvas, which must outlive it. Every drawing library failure throws
// LibraryError naming the call.
class ChartGraphics {
 public:
  explicit ChartGraphics(ChartCanvas& canvas);
  ~ChartGraphics();
  ChartGraphics(const ChartGraphics&) = delete;
  ChartGraphics& operator=(const ChartGraphics&) = delete;

  void SetDrawingQuality(DrawingQuality quality);

  // Stretches the picture into `rect`. Nothing is drawn for a missing or undecoded
  // picture or a rectangle without area.
  void DrawImage(const ChartImage& image, const PixelRect& rect);
  void DrawImage(const std::optional<ChartImage>& image, const PixelRect& rect);
  // The picture in its own size with its top-left corner at (x, y).
  void DrawImageAt(const std::optional<ChartImage>& image, int x, int y);

  // One line of text with its top-left corner at `topLeft`, neither clipped nor wrapped.
  void DrawText(std::u16string_view text, const ChartFont& font, ArgbColor colour, PointF topLeft);

  void DrawLine(const ChartPen& pen, PointF from, PointF to);
  // The closed outline through `points`; fewer than two points draw nothing.
  void DrawPolygon(const ChartPen& pen, std::span<const PointF> points);
  // The inside of the closed outline (even-odd rule); fewer than three points draw nothing.
  void FillPolygon(ArgbColor colour, std::span<const PointF> points);

 private:
  friend float MeasureTextWidth(const ChartGraphics& graphics, const ChartFont& font, const NarrowText& text);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The width in pixels that `text` (narrow text) takes in `font`, laid out in a box
// 1000 pixels wide in which longer texts wrap; 0 for text that cannot be converted.
float MeasureTextWidth(const ChartGraphics& graphics, const ChartFont& font, const NarrowText& text);

}  // namespace veltra
