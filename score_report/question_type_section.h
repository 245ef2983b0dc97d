#pragma once
#include <hpdf.h>

#include <string>

#include "charts/chart_composition.h"
#include "json/json_value.h"
#include "pdf/pdf_document.h"
#include "pdfdraw/page_flow.h"

namespace veltra {

// The lettered chart of scores per question type and the list naming each letter.
// Returns the bottom of the last list row (the list's start when it is empty), on
// flow.page: rows that would cross the foot margin go on over continuation pages.
float DrawQuestionTypeSection(PdfDocument& doc, PageFlow& flow, const JsonArray& patList, HPDF_Font font);
// The same from `page`.
float DrawQuestionTypeSection(PdfDocument& doc, HPDF_Page page, const JsonArray& patList, HPDF_Font font);

// One lettered pair of bars per entry on the chart background: the chart written and
// its pixels, both empty when there is no background.
ComposedChart BuildQuestionTypeChart(const JsonArray& patList);

void DrawQuestionTypeLabel(HPDF_Page page, HPDF_Font font, const JsonObject& entry, const HPDF_Rect& box,
                           std::size_t index);

// Where the group of entry `index` of `count` stands on the chart, in chart pixels:
// the left edges of the learner's and the average's bar, their width, the letter's left
// edge and size. Groups stand 140 px apart while that keeps them left of the axis'
// end; more are spread evenly over the axis, bars and letters narrowed only as far as
// the pitch needs.
struct QuestionTypeGroup {
  int learnerLeft;
  int averageLeft;
  int barWidth;
  float letterLeft;
  float letterSize;
};
QuestionTypeGroup QuestionTypeGroupAt(std::size_t index, std::size_t count);

// The letter of entry `index`: A, B, C, ... and after Z the characters that follow it.
char QuestionTypeLetter(std::size_t index);

}  // namespace veltra
