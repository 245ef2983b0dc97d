/*
 * Draws the units' study counts through the shared titled-list drawer, supplying only
 * UnitStudyCountLayout.
 */
#include "term_report/unit_study_counts.h"

#include "term_report/list_layouts.h"

namespace veltra {

float DrawUnitStudyCounts(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const JsonArray& units, float flowY) {
  return DrawTitledList(doc, flow, font, UnitStudyCountLayout, units, flowY);
}

}  // namespace veltra
