/*
 * Composes the course-progress chart and places it on the page. Onto the background it draws a
 * start marker and a course marker at the start and end rates, a red line between them, and the
 * current unit's name positioned by CourseLabelLeft. Each rate maps to 11.63 chart pixels per
 * percent. The line ends go through CanvasCoordinate and are truncated like integer line
 * coordinates. An unusable rate therefore drops the line but not the markers or the label.
 */
#include "term_report/course_progress.h"

#include <cmath>

#include "charts/chart_composition.h"
#include "charts/chart_font.h"
#include "json/json_fields.h"
#include "pdfdraw/image_file.h"
#include "pdfdraw/layout_grid.h"
#include "platform/truncation.h"
#include "term_report/chart_artwork.h"

namespace veltra {
namespace {

constexpr const char* ChartBackground = "course_progress.png";
constexpr const char* StartMarker = "start_point.png";
constexpr const char* CourseMarker = "course_point.png";
constexpr const char* ChartOutput = "course_progress.png";

// Chart pixels: 0 % at x 0, 100 % at 1163.
constexpr double PixelsPerPercent = 11.63;
constexpr double MarkerHalfWidth = 9.0;
constexpr int MarkerTop = 68;
constexpr double LineInset = 4.0;
constexpr float LineRow = 78.0f;
constexpr ChartPen ProgressPen{ArgbColor::FromArgb(0xFFFF0000), 5.0f, DashStyle::Solid};

constexpr const char* LabelFamily = "맑은 고딕";
constexpr float LabelPoints = 25.0f;
constexpr ArgbColor LabelColour = ArgbColor::FromArgb(0xFFFF0000);
constexpr float LabelTop = 105.0f;
constexpr float TrackRight = 1163.0f;
constexpr float LabelMargin = 50.0f;
constexpr float LabelRightEdge = 1113.0f;
constexpr float Half = 0.5f;

constexpr double ChartGridLeft = 1100;
constexpr double ChartGridTop = 830;

// A line coordinate truncated toward zero as the integer line call takes it; none for
// a rate that is no number or infinite.
std::optional<float> LinePixel(double value) {
  const std::optional<float> coordinate = CanvasCoordinate(value);
  if (!coordinate) return std::nullopt;
  // Truncation goes toward zero on both sides: 577.9 becomes 577 and -3.5 becomes -3.
  return std::trunc(*coordinate);
}

}  // namespace

float CourseLabelLeft(float lineEnd, float width) {
  // Right overflow is tested first: lineEnd 1100 and width 200 give 100 + 1100 + 50 = 1250 > 1163,
  // so the label starts at 913 and ends at 1113.
  if (width * Half + lineEnd + LabelMargin > TrackRight) return LabelRightEdge - width;
  // This test uses the full width, not half: lineEnd 100 and width 200 give 100 - 200 - 50 < 0, so
  // the label starts at 50.
  if (lineEnd - width - LabelMargin < 0.0f) return LabelMargin;
  // Comparisons with NaN are false, so a NaN end passes both tests above and is caught only here.
  if (std::isnan(lineEnd)) return LabelMargin;
  return lineEnd - width * Half;
}

void DrawCourseProgress(PdfDocument& doc, HPDF_Page page, const JsonObject& courseInfo) {
  const ComposedChart chart =
      ComposeChart(TermArtworkPath(ChartBackground), ChartOutput, [&](ChartGraphics& graphics) {
        const float startRate = static_cast<float>(GetDoubleField(courseInfo, "start_rate"));
        const float endRate = static_cast<float>(GetDoubleField(courseInfo, "end_rate"));
        const NarrowText label = GetTextField(courseInfo, "progress_unit");
        // The rates are rounded to float and then widened again; an end_rate of 50 gives end 581.5
        // and lineEnd 577.5.
        const double start = static_cast<double>(startRate) * PixelsPerPercent;
        const double end = static_cast<double>(endRate) * PixelsPerPercent;
        const float lineEnd = static_cast<float>(end - LineInset);

        // Each marker's left edge is its rate position minus 9, truncated, which centres the
        // marker; both markers share top row 68.
        graphics.DrawImageAt(LoadImageFile(TermArtworkPath(StartMarker)), TruncateTowardZero(start - MarkerHalfWidth),
                             MarkerTop);
        graphics.DrawImageAt(LoadImageFile(TermArtworkPath(CourseMarker)), TruncateTowardZero(end - MarkerHalfWidth),
                             MarkerTop);

        graphics.SetDrawingQuality(DrawingQuality::HighQuality);
        // The line starts 4 pixels left of the start position, matching the 4-pixel inset at its
        // end, and runs along row 78.
        const std::optional<float> lineFrom = LinePixel(start - LineInset);
        const std::optional<float> lineTo = LinePixel(static_cast<double>(lineEnd));
        if (lineFrom && lineTo) graphics.DrawLine(ProgressPen, PointF{*lineFrom, LineRow}, PointF{*lineTo, LineRow});

        // Without the family there is no label, as a font that cannot be made draws none.
        const std::optional<ChartFont> font = CreateFontOfFamily(LabelFamily, LabelPoints, FontStyle::Regular);
        if (!font) return;
        const float width = MeasureTextWidth(graphics, *font, label);
        std::u16string wide;
        // A label that cannot be widened from CP949 is not drawn, although its width was already
        // measured from the narrow text.
        if (!WidenCp949(label, wide)) return;
        graphics.DrawText(wide, *font, LabelColour, PointF{CourseLabelLeft(lineEnd, width), LabelTop});
      });
  // The composed picture's top-left corner goes at grid (1100, 830).
  DrawPixelImage(doc, page, chart.pixels, GridXToPoints(ChartGridLeft), GridYToPageY(ChartGridTop));
}

}  // namespace veltra
