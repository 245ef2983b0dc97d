#pragma once
// The grade, study rate and achievement rate in large figures, and the chart
// of the learner's achievement against the average.
#include <hpdf.h>

#include <string>

#include "charts/chart_composition.h"
#include "charts/chart_geometry.h"
#include "json/json_value.h"
#include "term_report/section_scope.h"
#include "pdf/pdf_document.h"

namespace veltra {

void DrawTestResult(PdfDocument& doc, HPDF_Page page, const JsonObject& testResult, HPDF_Font font, SectionScope scope);

// Writes score_chart.png (Overall) or unit_score_chart.png (Unit) into the report
// folder from the scope's artwork and returns it with its pixels; nothing, and no file,
// when the scope's chart background is missing.
ComposedChart BuildTermScoreChart(SectionScope scope, float achievement, float average);

// The bar for `rate` percent at left edge `x`, growing upward from pixel row 235 at
// 2.35 pixels per percent: height trunc(rate x 2.35), top trunc(235 - rate x 2.35).
PixelRect TermScoreBarRect(int x, float rate);

}  // namespace veltra
