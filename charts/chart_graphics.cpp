/*
 * Draws pictures, texts, lines and polygons onto a chart canvas through one cairo context and a
 * pango text context made from it, both held in Impl. The constructor creates both and sets
 * Default quality; SetDrawingQuality later switches line and polygon anti-aliasing and picks the
 * filter DrawImage stretches with. Each drawing method sets its own source and checks the
 * context's status afterwards, so a library failure throws through CheckCairoStatus.
 * MeasureTextWidth borrows a graphics object's text context to lay text out without drawing it.
 */
#include "charts/chart_graphics.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "charts/cairo_check.h"
#include "charts/chart_surfaces.h"
#include "charts/pango_text.h"

namespace veltra {
namespace {

// Colour bytes 0 to 255 become cairo's 0 to 1 components: an alpha of 128 gives about 0.502.
constexpr double ColourComponentMax = 255.0;
// Dashes are three pen widths long with gaps of one pen width.
constexpr double DashLengthInPenWidths = 3.0;
constexpr double DashGapInPenWidths = 1.0;
// A pen without width still draws the thinnest visible line.
constexpr double ThinnestPenWidth = 1.0;
// Texts are measured in a box of this width, in which longer texts wrap.
constexpr int MeasureBoxWidth = 1000;
// Two points already make a closed outline, a line there and back; filling needs three points to
// enclose any area.
constexpr std::size_t FewestOutlinePoints = 2;
constexpr std::size_t FewestFillPoints = 3;

void SetSourceColour(cairo_t* cairo, ArgbColor colour) {
  cairo_set_source_rgba(cairo, colour.red / ColourComponentMax, colour.green / ColourComponentMax,
                        colour.blue / ColourComponentMax, colour.alpha / ColourComponentMax);
}

// A pen of width 0 or less draws 1 pixel wide. A dashed pen of width 2 gives 6-pixel dashes and
// 2-pixel gaps. A solid pen leaves the dash setting untouched: each caller brackets SetPen with
// save and restore, so a dash never lasts past its call.
void SetPen(cairo_t* cairo, const ChartPen& pen) {
  SetSourceColour(cairo, pen.colour);
  const double width = pen.width > 0.0f ? pen.width : ThinnestPenWidth;
  cairo_set_line_width(cairo, width);
  if (pen.dash == DashStyle::Dash) {
    const std::array<double, 2> dashes = {DashLengthInPenWidths * width, DashGapInPenWidths * width};
    cairo_set_dash(cairo, dashes.data(), static_cast<int>(dashes.size()), 0.0);
  }
}

// Needs at least one point, since it reads front(); callers check their minimum counts first.
// Closing the path joins the last point back to the first.
void TraceOutline(cairo_t* cairo, std::span<const PointF> points) {
  cairo_move_to(cairo, points.front().x, points.front().y);
  for (const PointF& point : points.subspan(1)) cairo_line_to(cairo, point.x, point.y);
  cairo_close_path(cairo);
}

// The part of `rect` that lies on the canvas, computed without overflow: unclamped
// scores can stretch a bar far beyond any canvas.
struct CanvasSpan {
  std::int64_t left;
  std::int64_t top;
  std::int64_t right;
  std::int64_t bottom;
  bool empty() const { return left >= right || top >= bottom; }
};

// Example: rect x = -50 and width 100 on an 80-pixel-wide canvas gives left 0 and right 50. The
// 64-bit sum keeps x + width from overflowing int.
CanvasSpan VisiblePart(const PixelRect& rect, int canvasWidth, int canvasHeight) {
  return {std::max<std::int64_t>(rect.x, 0), std::max<std::int64_t>(rect.y, 0),
          std::min<std::int64_t>(std::int64_t{rect.x} + rect.width, canvasWidth),
          std::min<std::int64_t>(std::int64_t{rect.y} + rect.height, canvasHeight)};
}

}  // namespace

// text is created from cairo in the constructor, so cairo must exist first; the canvas size is
// copied once for clipping pictures.
struct ChartGraphics::Impl {
  ContextHandle cairo;
  GObjectHandle<PangoContext> text;
  int canvasWidth;
  int canvasHeight;
  // Replaced at once by the constructor's SetDrawingQuality call, and read only when DrawImage
  // stretches a picture.
  cairo_filter_t stretchFilter = CAIRO_FILTER_BILINEAR;
};

ChartGraphics::ChartGraphics(ChartCanvas& canvas)
    : impl_(std::make_unique<Impl>(
          Impl{ContextHandle(cairo_create(ChartSurfaceAccess::Surface(canvas))), {}, canvas.width(), canvas.height()})) {
  // cairo_create reports failure through the context's status rather than a null pointer, so the
  // status is checked before anything draws.
  CheckCairoStatus("cairo_create", cairo_status(impl_->cairo.get()));
  impl_->text = CreateTextContext(impl_->cairo.get());
  SetDrawingQuality(DrawingQuality::Default);
}

ChartGraphics::~ChartGraphics() = default;

void ChartGraphics::SetDrawingQuality(DrawingQuality quality) {
  const bool smooth = quality == DrawingQuality::HighQuality;
  cairo_set_antialias(impl_->cairo.get(), smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  impl_->stretchFilter = smooth ? CAIRO_FILTER_BEST : CAIRO_FILTER_BILINEAR;
}

void ChartGraphics::DrawImage(const ChartImage& image, const PixelRect& rect) {
  cairo_surface_t* picture = ChartSurfaceAccess::Surface(image);
  if (!picture || rect.width <= 0 || rect.height <= 0) return;
  const CanvasSpan visible = VisiblePart(rect, impl_->canvasWidth, impl_->canvasHeight);
  if (visible.empty()) return;

  PatternHandle pattern(cairo_pattern_create_for_surface(picture));
  CheckCairoStatus("cairo_pattern_create_for_surface", cairo_pattern_status(pattern.get()));
  cairo_matrix_t canvasToPicture;
  // The pattern matrix maps canvas points to picture points: subtract the rectangle's origin, then
  // scale by picture size over rectangle size. With rect x 10 and width 200 and a picture 100
  // wide, canvas x 110 maps to picture x 50.
  cairo_matrix_init_scale(&canvasToPicture, static_cast<double>(image.width()) / rect.width,
                          static_cast<double>(image.height()) / rect.height);
  cairo_matrix_translate(&canvasToPicture, -rect.x, -rect.y);
  cairo_pattern_set_matrix(pattern.get(), &canvasToPicture);
  if (rect.width == image.width() && rect.height == image.height()) {
    // A plain copy, which the library does many times faster than a filtered one.
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
  } else {
    // Edge pixels are repeated outward so that a stretched picture keeps sharp edges
    // instead of fading into the transparent surroundings.
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern.get(), impl_->stretchFilter);
  }
  // One check covers all the settings above, because a pattern keeps an error status once one is
  // set.
  CheckCairoStatus("cairo_pattern_set_matrix", cairo_pattern_status(pattern.get()));

  cairo_t* cairo = impl_->cairo.get();
  cairo_set_source(cairo, pattern.get());
  // Only the on-canvas part is filled, so a bar stretched far off the canvas costs no more than
  // what shows.
  cairo_rectangle(cairo, static_cast<double>(visible.left), static_cast<double>(visible.top),
                  static_cast<double>(visible.right - visible.left), static_cast<double>(visible.bottom - visible.top));
  cairo_fill(cairo);
  CheckCairoStatus("cairo_fill", cairo_status(cairo));
}

void ChartGraphics::DrawImage(const std::optional<ChartImage>& image, const PixelRect& rect) {
  if (image) DrawImage(*image, rect);
}

void ChartGraphics::DrawImageAt(const std::optional<ChartImage>& image, int x, int y) {
  if (image) DrawImage(*image, PixelRect{x, y, image->width(), image->height()});
}

void ChartGraphics::DrawText(std::u16string_view text, const ChartFont& font, ArgbColor colour, PointF topLeft) {
  const GObjectHandle<PangoLayout> layout = CreateTextLayout(impl_->text.get(), font, text);
  cairo_t* cairo = impl_->cairo.get();
  SetSourceColour(cairo, colour);
  cairo_move_to(cairo, topLeft.x, topLeft.y);
  pango_cairo_show_layout(cairo, layout.get());
  // The layout is placed at the current point set by move_to; clearing the path afterwards keeps
  // that point from becoming the start of the next outline. The colour stays the source until the
  // next drawing call sets its own.
  cairo_new_path(cairo);
  CheckCairoStatus("pango_cairo_show_layout", cairo_status(cairo));
}

void ChartGraphics::DrawLine(const ChartPen& pen, PointF from, PointF to) {
  cairo_t* cairo = impl_->cairo.get();
  cairo_save(cairo);
  SetPen(cairo, pen);
  cairo_move_to(cairo, from.x, from.y);
  cairo_line_to(cairo, to.x, to.y);
  cairo_stroke(cairo);
  cairo_restore(cairo);
  // Checked after restore: cairo keeps an error status once set, so a failed stroke still shows
  // here.
  CheckCairoStatus("cairo_stroke", cairo_status(cairo));
}

void ChartGraphics::DrawPolygon(const ChartPen& pen, std::span<const PointF> points) {
  if (points.size() < FewestOutlinePoints) return;
  cairo_t* cairo = impl_->cairo.get();
  cairo_save(cairo);
  SetPen(cairo, pen);
  TraceOutline(cairo, points);
  cairo_stroke(cairo);
  cairo_restore(cairo);
  CheckCairoStatus("cairo_stroke", cairo_status(cairo));
}

void ChartGraphics::FillPolygon(ArgbColor colour, std::span<const PointF> points) {
  if (points.size() < FewestFillPoints) return;
  cairo_t* cairo = impl_->cairo.get();
  cairo_save(cairo);
  SetSourceColour(cairo, colour);
  // Under even-odd, regions the outline crosses twice stay unfilled, such as the middle of a
  // five-pointed star traced through its points in one pass.
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
  TraceOutline(cairo, points);
  cairo_fill(cairo);
  cairo_restore(cairo);
  CheckCairoStatus("cairo_fill", cairo_status(cairo));
}

// Text that fails conversion from narrow text measures 0. The logical extents are in Pango units,
// and pango_units_to_double divides by PANGO_SCALE to give pixels. A text wider than the
// 1000-pixel box wraps, so the result is the width of its widest line.
float MeasureTextWidth(const ChartGraphics& graphics, const ChartFont& font, const NarrowText& text) {
  std::u16string wide;
  if (!WidenCp949(text, wide)) return 0.0f;
  const GObjectHandle<PangoLayout> layout = CreateTextLayout(graphics.impl_->text.get(), font, wide);
  pango_layout_set_width(layout.get(), MeasureBoxWidth * PANGO_SCALE);
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return static_cast<float>(pango_units_to_double(logical.width));
}

}  // namespace veltra
