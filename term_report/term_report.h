#pragma once
// The multi-page term report with its outline: two overall pages, then two pages per unit.
#include <hpdf.h>

#include <string>

#include "json/json_value.h"
#include "pdf/pdf_document.h"

namespace veltra {

// Adds and draws every page; returns the full path the report is to be saved under
// (its folder exists when this returns). Does not save.
std::string BuildTermReport(PdfDocument& doc, const JsonObject& request);

void DrawOverallAnalysis(PdfDocument& doc, HPDF_Outline root, const JsonObject& overallInfo, HPDF_Font font,
                         HPDF_Encoder encoder);
// `unitIndex` counts from 0.
void DrawUnitAnalysis(PdfDocument& doc, HPDF_Outline root, const JsonObject& unit, HPDF_Font font, HPDF_Encoder encoder,
                      std::size_t unitIndex);

// Stretches "<base name><number>.png" of the term artwork over the page, if it exists.
void DrawTermBackground(PdfDocument& doc, HPDF_Page page, const std::string& baseName, int number);
void DrawTermLearnerHeader(HPDF_Page page, HPDF_Font font, const JsonObject& userInfo);

}  // namespace veltra
