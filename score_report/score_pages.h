#pragma once
// The pages of the score report: the first with its own background, and the plain
// continuation pages a long question list or table goes on over.
#include <hpdf.h>

#include "pdf/pdf_document.h"
#include "pdfdraw/page_flow.h"

namespace veltra {

// Stretches the first page's background over `page`, if the artwork has it.
void DrawScoreBackground(PdfDocument& doc, HPDF_Page page);

// Adds a page after the last with the continuation background.
HPDF_Page AddScoreContinuationPage(PdfDocument& doc);

// The flow of the right column from `page` on, in points: down to the foot's margin,
// going on from the top of a continuation page.
PageFlow ScorePageFlow(PdfDocument& doc, HPDF_Page page);

}  // namespace veltra
