/*
 * Three thin wrappers that each pick a layout from list_layouts. The full unit table goes through
 * DrawListTable, and the best and worst lists go through DrawTitledList, which carries the flow y
 * through.
 */
#include "term_report/unit_tables.h"

#include "term_report/list_layouts.h"

namespace veltra {

void DrawUnitListTable(PageFlow& flow, HPDF_Font font, const JsonArray& units) {
  DrawListTable(flow, font, UnitListLayout, units);
}

float DrawGoodUnitList(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const JsonArray& units, float flowY) {
  return DrawTitledList(doc, flow, font, GoodUnitListLayout, units, flowY);
}

float DrawBadUnitList(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const JsonArray& units, float flowY) {
  return DrawTitledList(doc, flow, font, BadUnitListLayout, units, flowY);
}

}  // namespace veltra
