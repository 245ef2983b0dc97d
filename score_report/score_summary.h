#pragma once
#include <hpdf.h>

#include <string>

#include "json/json_value.h"
#include "pdf/pdf_document.h"

namespace veltra {

// The score, question count and correct-answer rate, and the chart of the learner's
// score against the average.
// The learner's score against the average as two bars on the chart background; the
// path of the written chart, or empty text when there is no background.
std::string BuildScoreChart(float score, float avgScore);

void DrawScoreSummary(PdfDocument& doc, HPDF_Page page, const JsonObject& testResult, HPDF_Font font);

}  // namespace veltra
