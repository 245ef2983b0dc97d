#pragma once
// The mentor comments: at the foot of the second overall page and on every unit's
// first page. Both print the sample comment; the request objects are not read.
#include <hpdf.h>

#include "json/json_value.h"
#include "pdf/pdf_document.h"
#include "pdfdraw/page_flow.h"

namespace veltra {

// Takes the flow y (grid, from the top); returns the grid y of the top of its text area
// on flow.page, which is a new page when the comment would cross the foot.
float DrawOverallMentorBox(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const JsonObject& mentor, float flowY);
void DrawUnitMentorBox(HPDF_Page page, HPDF_Font font, const JsonObject& unitInfo);

}  // namespace veltra
