#pragma once
#include <hpdf.h>

#include "json/json_value.h"
#include "pdf/pdf_document.h"
#include "pdfdraw/page_flow.h"

namespace veltra {

// Four study counts per unit, below the worst units. Takes the flow y (grid, from the
// top) and returns the one below what it drew.
float DrawUnitStudyCounts(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const JsonArray& units, float flowY);

}  // namespace veltra
