#pragma once
#include <hpdf.h>

#include "json/json_value.h"
#include "pdf/pdf_document.h"
#include "pdfdraw/page_flow.h"

namespace veltra {

void DrawExamTableHeader(HPDF_Page page, HPDF_Font font, const HPDF_Rect& box, HPDF_RGBColor fill);
void DrawExamTableRow(HPDF_Page page, HPDF_Font font, const JsonObject& entry, const HPDF_Rect& box,
                      HPDF_RGBColor fill);

// The title picture and the striped table of every question, starting below `yStart`
// (the bottom of the last question-type label). Rows that would cross the page's foot
// margin go on over continuation pages, each with the title and the header again.
// Returns the bottom of the last row, on flow.page.
float DrawExamResultTable(PdfDocument& doc, PageFlow& flow, const JsonArray& examList, HPDF_Font font, float yStart);
// The same from `page`.
float DrawExamResultTable(PdfDocument& doc, HPDF_Page page, const JsonArray& examList, HPDF_Font font, float yStart);

}  // namespace veltra
