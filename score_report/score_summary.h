#pragma once
#include <hpdf.h>

#include <string>

#include "charts/chart_composition.h"
#include "json/json_value.h"
#include "pdf/pdf_document.h"

namespace veltra {

// The score, question count and correct-answer rate, and the chart of the learner's
// score against the average.
// The learner's score against the average as two bars on the chart background: the
// chart written and its pixels, both empty when there is no background.
ComposedChart BuildScoreChart(float score, float avgScore);

void DrawScoreSummary(PdfDocument& doc, HPDF_Page page, const JsonObject& testResult, HPDF_Font font);

}  // namespace veltra
