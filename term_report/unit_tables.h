#pragma once
// The course's units: the table of all units on the first overall page, the best and
// worst units with their averages on the second.
#include <hpdf.h>

#include "json/json_value.h"
#include "pdf/pdf_document.h"
#include "pdfdraw/page_flow.h"

namespace veltra {

void DrawUnitListTable(PageFlow& flow, HPDF_Font font, const JsonArray& units);

// Take the flow y (grid, from the top) and return the one below what they drew.
float DrawGoodUnitList(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const JsonArray& units, float flowY);
float DrawBadUnitList(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const JsonArray& units, float flowY);

}  // namespace veltra
