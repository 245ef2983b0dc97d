#pragma once
// A unit's small units on its first page; its best, worst and all question types on
// its second.
#include <hpdf.h>

#include <cstddef>

#include "json/json_value.h"
#include "pdf/pdf_document.h"
#include "pdfdraw/page_flow.h"

namespace veltra {

void DrawSmallUnitListTable(PageFlow& flow, HPDF_Font font, const JsonArray& smallUnits);

// Take the flow y (grid, from the top) and return the one below what they drew.
float DrawGoodPatternList(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const JsonArray& patterns, float flowY);
float DrawBadPatternList(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const JsonArray& patterns, float flowY);
// Each row carries a lamp picture that cycles with the row's position, not its values.
float DrawPatternListTable(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const JsonArray& patterns, float flowY);

// The number (1 to 5) of the lamp picture of a row of the question-type list.
int PatternLampNumber(std::size_t rowIndex);

}  // namespace veltra
