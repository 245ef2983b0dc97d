#pragma once
#include <hpdf.h>

#include <string>

#include "json/json_value.h"

namespace veltra {

// The score, question count and correct-answer rate, and the chart of the learner's
// score against the average.
void DrawScoreSummary(HPDF_Doc doc, HPDF_Page page, const JsonObject& testResult, HPDF_Font font);

}  // namespace veltra
