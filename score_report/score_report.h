#pragma once
// The one-page score report of a single test.
#include <hpdf.h>

#include <string>

#include "json/json_value.h"
#include "pdf/pdf_document.h"

namespace veltra {

// Adds and draws the page; returns the full path the report is to be saved under
// (its folder exists when this returns). Does not save.
std::string BuildScoreReport(PdfDocument& doc, const JsonObject& request);

void DrawLearnerHeader(HPDF_Page page, HPDF_Font font, const JsonObject& userInfo);

}  // namespace veltra
