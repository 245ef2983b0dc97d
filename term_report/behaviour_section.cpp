/*
 * Lays out the behaviour-area section. Each area gets a row with its question count and rate in
 * two centred columns, and rows past the artwork's four captions also get a name. A radar chart is
 * composed onto a background picture and placed beside the table. DrawBehaviourAreas reads the
 * list once, filling the learner and average series from the first four elements while it writes
 * the rows. BuildBehaviourChart then draws both series through DrawSeries, which places a marker
 * on each vertex from RadarVertices and closes the outline. Every outline coordinate passes
 * through CanvasCoordinate before it reaches the drawing library.
 */
#include "term_report/behaviour_section.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "charts/chart_composition.h"
#include "json/json_fields.h"
#include "json/number_format.h"
#include "pdfdraw/image_file.h"
#include "pdfdraw/layout_grid.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/text_box.h"
#include "platform/truncation.h"
#include "term_report/chart_artwork.h"

namespace veltra {
namespace {

// Text rows, in grid pixels: two centred columns, the first row's bottom at y 2170,
// each further row 65 lower.
constexpr float RowTextSize = 7.5f;
constexpr double CountGridLeft = 1355;
constexpr double CountGridRight = 1525;
constexpr double RateGridLeft = 1535;
constexpr double RateGridRight = 1705;
constexpr double FirstRowGridBottom = 2170;
// The artwork names four areas in its caption column; further areas bring their own
// name there, in the free room below the table, as far as the next section's heading
// leaves a whole row.
constexpr std::size_t ArtworkNamedAreas = 4;
// Rows past this count would reach the next section's heading, so the loop reports them and skips
// them.
constexpr std::size_t RowsInRoom = 6;
constexpr double NameGridLeft = 1105;
constexpr double NameGridRight = 1345;
constexpr double RowPitchPx = 65;

constexpr double ChartGridLeft = 1810;
constexpr double ChartGridTop = 2000;

constexpr const char* OverallBackground = "beh_graph.png";
constexpr const char* UnitBackground = "unit_beh_graph.png";
constexpr const char* ChartOutput = "beh_graph.png";
constexpr const char* LearnerMarker = "my_point.png";
constexpr const char* OverallAverageMarker = "avg_point.png";
constexpr const char* UnitAverageMarker = "unit_avg_point.png";

// Chart pixels.
constexpr double CentreX = 241.0;
constexpr double CentreY = 197.0;
constexpr double PixelsPerPercent = 1.42;
constexpr float MarkerHalfSize = 8.0f;
constexpr ChartPen LearnerPen{ArgbColor::FromArgb(0x50D80C0C), 3.0f, DashStyle::Solid};
constexpr ChartPen AveragePen{ArgbColor::FromArgb(0xFF2A57AC), 3.0f, DashStyle::Dash};

void DrawRowText(HPDF_Page page, HPDF_Font font, const NarrowText& text, double gridLeft, double gridRight,
                 float bottom) {
  DrawTextBox(page, font, text, RowTextSize, HPDF_Rect{GridXToPoints(gridLeft), bottom, GridXToPoints(gridRight), bottom},
              Palette.ColorCharcoal, HPDF_TALIGN_CENTER);
}

// Markers on every vertex, then the closed outline over them. A vertex that is no
// number or infinite (a rate such as "nan" read from text) leaves the outline out:
// the drawing library must never get it. Its marker falls off the canvas.
void DrawSeries(ChartGraphics& graphics, const RadarSeries& series, const ChartPen& pen, const char* markerFile) {
  // Without its marker picture a series draws neither markers nor outline; the other series is
  // unaffected.
  const std::optional<ChartImage> marker = LoadImageFile(TermArtworkPath(markerFile));
  if (!marker) return;
  graphics.SetDrawingQuality(DrawingQuality::HighQuality);
  const std::array<PointF, RadarAxes> vertices = RadarVertices(series);
  for (const PointF& vertex : vertices) {
    // Each marker's corner is the vertex minus half the marker size, truncated toward zero, so the
    // marker centres on the vertex: a vertex at x 383.0 gives 375.
    graphics.DrawImageAt(marker, TruncateTowardZero(vertex.x - MarkerHalfSize), TruncateTowardZero(vertex.y - MarkerHalfSize));
  }
  std::array<PointF, RadarAxes> outline{};
  for (std::size_t k = 0; k < RadarAxes; ++k) {
    const std::optional<float> x = CanvasCoordinate(vertices[k].x);
    const std::optional<float> y = CanvasCoordinate(vertices[k].y);
    // One unusable coordinate abandons the whole outline rather than closing a polygon with a
    // vertex missing; the markers already drawn stay.
    if (!x || !y) return;
    outline[k] = PointF{*x, *y};
  }
  graphics.DrawPolygon(pen, outline);
}

}  // namespace

std::array<PointF, RadarAxes> RadarVertices(const RadarSeries& series) {
  // Distance from the centre is rate times 1.42, so a rate of 50 lies 71 pixels out.
  const auto distance = [&](std::size_t slot) { return static_cast<double>(series[slot]) * PixelsPerPercent; };
  const auto point = [](double x, double y) { return PointF{static_cast<float>(x), static_cast<float>(y)}; };
  // Slot 0 subtracts from y because pixel y grows downward: a slot-0 rate of 50 gives (241, 126),
  // and a slot-1 rate of 100 gives (383, 197).
  return {point(CentreX, CentreY - distance(0)), point(CentreX + distance(1), CentreY),
          point(CentreX, CentreY + distance(2)), point(CentreX - distance(3), CentreY)};
}

void DrawMyPolygon(ChartGraphics& graphics, const RadarSeries& learner) {
  DrawSeries(graphics, learner, LearnerPen, LearnerMarker);
}

void DrawAveragePolygon(ChartGraphics& graphics, const RadarSeries& average, SectionScope scope) {
  DrawSeries(graphics, average, AveragePen, IsOverallScope(scope) ? OverallAverageMarker : UnitAverageMarker);
}

ComposedChart BuildBehaviourChart(const RadarSeries& learner, const RadarSeries& average, SectionScope scope) {
  const char* background = IsOverallScope(scope) ? OverallBackground : UnitBackground;
  return ComposeChart(TermArtworkPath(background), ChartOutput, [&](ChartGraphics& graphics) {
    DrawMyPolygon(graphics, learner);
    DrawAveragePolygon(graphics, average, scope);
  });
}

void DrawBehaviourAreas(PdfDocument& doc, HPDF_Page page, const JsonArray& behAreaList, HPDF_Font font,
                        SectionScope scope) {
  // Axes with no element stay 0, which puts their vertex on the centre.
  RadarSeries learner{};
  RadarSeries average{};
  float bottom = GridYToPageY(FirstRowGridBottom);
  const float rowPitch = GridHeightToPoints(RowPitchPx);
  for (std::size_t i = 0; i < behAreaList.size(); ++i) {
    const JsonObject& element = behAreaList[i]->object;
    const float rate = static_cast<float>(GetDoubleField(element, "achieve_rate"));
    // Only the first four elements feed the radar; later ones still get text rows up to
    // RowsInRoom.
    if (i < RadarAxes) {
      learner[i] = rate;
      average[i] = static_cast<float>(GetDoubleField(element, "avg_rate"));
    }
    // The message counts areas from 1 and converts the area's name through Cp949ToUtf8 before
    // printing it.
    if (i >= RowsInRoom) {
      std::fprintf(stderr, "behaviour area %zu (%s) left out: the page has room for %zu\n", i + 1,
                   Cp949ToUtf8(GetTextField(element, "beh_name")).c_str(), RowsInRoom);
      continue;
    }
    // The first row's bottom is at grid y 2170 and each later row 65 lower, so the sixth row's
    // bottom is at 2495.
    if (i > 0) bottom = bottom - rowPitch;
    // Only the fifth and sixth rows get a name box here, because the artwork's caption column
    // names the first four.
    if (i >= ArtworkNamedAreas) {
      DrawTextBox(page, font, GetTextField(element, "beh_name"), RowTextSize,
                  HPDF_Rect{GridXToPoints(NameGridLeft), bottom, GridXToPoints(NameGridRight), bottom},
                  Palette.ColorCharcoal, HPDF_TALIGN_LEFT);
    }
    DrawRowText(page, font, FormatUnsigned(static_cast<std::uint32_t>(GetLongField(element, "exam_cnt"))),
                CountGridLeft, CountGridRight, bottom);
    // The figure shown is the float-rounded rate, the same value the radar receives.
    DrawRowText(page, font, FormatFixed2(static_cast<double>(rate)), RateGridLeft, RateGridRight, bottom);
  }
  // The chart is composed after the loop so that both series are complete; its top-left corner
  // goes at grid (1810, 2000).
  const ComposedChart chart = BuildBehaviourChart(learner, average, scope);
  DrawPixelImage(doc, page, chart.pixels, GridXToPoints(ChartGridLeft), GridYToPageY(ChartGridTop));
}

}  // namespace veltra
