/*
 * Binds the small-unit and question-type lists to their layouts from list_layouts.h. Each function
 * forwards to DrawListTable or DrawTitledList.
 */
#include "term_report/pattern_tables.h"

#include "term_report/list_layouts.h"

namespace veltra {

// Dereferences PatternListLayout.lamps without a check, so that layout must define lamps.
// LampNumber cycles the number over its count.
int PatternLampNumber(std::size_t rowIndex) { return LampNumber(*PatternListLayout.lamps, rowIndex); }

void DrawSmallUnitListTable(PageFlow& flow, HPDF_Font font, const JsonArray& smallUnits) {
  DrawListTable(flow, font, SmallUnitListLayout, smallUnits);
}

float DrawGoodPatternList(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const JsonArray& patterns, float flowY) {
  return DrawTitledList(doc, flow, font, GoodPatternListLayout, patterns, flowY);
}

float DrawBadPatternList(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const JsonArray& patterns, float flowY) {
  return DrawTitledList(doc, flow, font, BadPatternListLayout, patterns, flowY);
}

float DrawPatternListTable(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const JsonArray& patterns, float flowY) {
  return DrawTitledList(doc, flow, font, PatternListLayout, patterns, flowY);
}

}  // namespace veltra
