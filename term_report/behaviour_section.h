#pragma once
// Per behaviour area the question count and the learner's rate, and the
// four-axis radar chart of the learner against the average.
#include <hpdf.h>

#include <array>
#include <string>

#include "charts/chart_composition.h"
#include "charts/chart_geometry.h"
#include "charts/chart_graphics.h"
#include "json/json_value.h"
#include "term_report/section_scope.h"
#include "pdf/pdf_document.h"

namespace veltra {

inline constexpr std::size_t RadarAxes = 4;
// One rate per axis, in axis order: up, right, down, left.
using RadarSeries = std::array<float, RadarAxes>;

// A text row for each of the first six elements of `behAreaList`, the fifth and sixth
// with their names (the artwork names four); further ones are left out and named on
// standard error. The radar takes the first four.
void DrawBehaviourAreas(PdfDocument& doc, HPDF_Page page, const JsonArray& behAreaList, HPDF_Font font,
                        SectionScope scope);

// Writes beh_graph.png (both scopes) from the scope's background and returns it with
// its pixels; nothing, and no file, when the background is missing.
ComposedChart BuildBehaviourChart(const RadarSeries& learner, const RadarSeries& average, SectionScope scope);

// The learner's polygon (solid, translucent red) and the average polygon (dashed blue)
// with a marker on every vertex. A series whose marker picture is missing is not drawn.
void DrawMyPolygon(ChartGraphics& graphics, const RadarSeries& learner);
void DrawAveragePolygon(ChartGraphics& graphics, const RadarSeries& average, SectionScope scope);

// The vertex of each axis for the series' rates: 1.42 pixels per percent from the
// centre (241, 197), computed in double and stored in single precision.
std::array<PointF, RadarAxes> RadarVertices(const RadarSeries& series);

}  // namespace veltra
