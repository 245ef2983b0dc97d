#include "term_report/pattern_tables.h"

#include "pdfdraw/image_file.h"
#include "pdfdraw/layout_grid.h"
#include "platform/c_locale.h"
#include "term_report/average_column.h"
#include "term_report/chart_artwork.h"
#include "term_report/list_layouts.h"

namespace veltra {
namespace {

// The averages fill their boxes on the page background, whatever the lengths of the lists.
constexpr double GoodAverageFirstBaselinePx = 675.0;
constexpr double BadAverageFirstBaselinePx = 1230.0;

constexpr const char* LampFileFormat = "light-%02d.png";
constexpr std::size_t LampCount = 5;
constexpr double LampLeftPx = 1170.0;
constexpr double LampTopAboveBaselinePx = 49.0;

}  // namespace

int PatternLampNumber(std::size_t rowIndex) { return static_cast<int>(rowIndex % LampCount) + 1; }

void DrawSmallUnitListTable(HPDF_Page page, HPDF_Font font, const JsonArray& smallUnits) {
  DrawListTable(page, font, SmallUnitListLayout, smallUnits);
}

float DrawGoodPatternList(PdfDocument& doc, HPDF_Page page, HPDF_Font font, const JsonArray& patterns, float flowY) {
  return DrawTitledList(doc, page, font, GoodPatternListLayout, patterns, flowY, [&](const JsonArray& rows) {
    DrawPatternRates(page, font, rows, AverageColumnAt(GoodAverageFirstBaselinePx));
  });
}

float DrawBadPatternList(PdfDocument& doc, HPDF_Page page, HPDF_Font font, const JsonArray& patterns, float flowY) {
  return DrawTitledList(doc, page, font, BadPatternListLayout, patterns, flowY, [&](const JsonArray& rows) {
    DrawPatternRates(page, font, rows, AverageColumnAt(BadAverageFirstBaselinePx));
  });
}

float DrawPatternListTable(PdfDocument& doc, HPDF_Page page, HPDF_Font font, const JsonArray& patterns, float flowY) {
  const float lampLeft = GridXToPoints(LampLeftPx);
  const float lampLift = GridHeightToPoints(LampTopAboveBaselinePx);
  return DrawTitledList(doc, page, font, PatternListLayout, patterns, flowY, {},
                        [&](std::size_t rowIndex, float baseline) {
                          const std::string file = FormatInCLocale(LampFileFormat, PatternLampNumber(rowIndex));
                          DrawImageFile(doc, page, TermArtworkPath(file), lampLeft, baseline + lampLift);
                        });
}

}  // namespace veltra
