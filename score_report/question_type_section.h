#pragma once
#include <hpdf.h>

#include <string>

#include "charts/chart_composition.h"
#include "json/json_value.h"
#include "pdf/pdf_document.h"

namespace veltra {

// The lettered chart of scores per question type and the list naming each letter.
// Returns the bottom of the last list row (the list's start when it is empty).
float DrawQuestionTypeSection(PdfDocument& doc, HPDF_Page page, const JsonArray& patList, HPDF_Font font);

// One lettered pair of bars per entry on the chart background: the chart written and
// its pixels, both empty when there is no background.
ComposedChart BuildQuestionTypeChart(const JsonArray& patList);

void DrawQuestionTypeLabel(HPDF_Page page, HPDF_Font font, const JsonObject& entry, const HPDF_Rect& box,
                           std::size_t index);

// The letter of entry `index`: A, B, C, ... and after Z the characters that follow it.
char QuestionTypeLetter(std::size_t index);

}  // namespace veltra
