#include "term_report/unit_tables.h"

#include "term_report/average_column.h"
#include "term_report/list_layouts.h"

namespace veltra {
namespace {

// The averages fill their boxes on the page background, whatever the lengths of the lists.
constexpr double GoodAverageFirstBaselinePx = 675.0;
constexpr double BadAverageFirstBaselinePx = 1275.0;

}  // namespace

void DrawUnitListTable(HPDF_Page page, HPDF_Font font, const JsonArray& units) {
  DrawListTable(page, font, UnitListLayout, units);
}

float DrawGoodUnitList(PdfDocument& doc, HPDF_Page page, HPDF_Font font, const JsonArray& units, float flowY) {
  return DrawTitledList(doc, page, font, GoodUnitListLayout, units, flowY, [&](const JsonArray& rows) {
    DrawStudyPatternRates(page, font, rows, AverageColumnAt(GoodAverageFirstBaselinePx));
  });
}

float DrawBadUnitList(PdfDocument& doc, HPDF_Page page, HPDF_Font font, const JsonArray& units, float flowY) {
  return DrawTitledList(doc, page, font, BadUnitListLayout, units, flowY, [&](const JsonArray& rows) {
    DrawStudyPatternRates(page, font, rows, AverageColumnAt(BadAverageFirstBaselinePx));
  });
}

}  // namespace veltra
