#include "term_report/list_table.h"

#include <cstdint>
#include <string>

#include "json/json_fields.h"
#include "json/number_format.h"
#include "pdfdraw/cell_text.h"
#include "pdfdraw/image_file.h"
#include "pdfdraw/layout_grid.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/text_box.h"
#include "term_report/chart_artwork.h"

namespace veltra {
namespace {

constexpr float ListTextSize = 7.5f;
constexpr float GridPageHeight = static_cast<float>(GridPageHeightPx);
constexpr double TitleLeftPx = 200.0;
constexpr float RowsBelowTitleTop = 30.0f;
constexpr float GapBelowRows = 50.0f;

NarrowText CellText(const JsonObject& row, const ListColumn& column) {
  if (column.format == CellFormat::Count) {
    return FormatUnsigned(static_cast<std::uint32_t>(GetLongField(row, column.key)));
  }
  // A rate is rounded to float precision before it is rounded to two decimals.
  const float rate = static_cast<float>(GetDoubleField(row, column.key));
  return FormatFixed2(rate);
}

void FillStripe(HPDF_Page page, const ListTableLayout& layout, float bottom, float top, HPDF_RGBColor colour) {
  HPDF_Page_SetRGBFill(page, colour.r, colour.g, colour.b);
  HPDF_Page_Rectangle(page, layout.bandLeft, bottom, layout.bandRight - layout.bandLeft, top - bottom);
  HPDF_Page_Fill(page);
}

}  // namespace

float FlowYToPageY(float flowY) { return static_cast<float>((GridPageHeight - flowY) / ArtworkScaleY); }

float DrawListTable(HPDF_Page page, HPDF_Font font, const ListTableLayout& layout, const JsonArray& rows,
                    const RowDecoration& decorateRow) {
  float top = layout.firstBandTop;
  float bottom = top - layout.bandHeight;
  float baseline = bottom + layout.baselineOffset;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) {
      top -= layout.rowStep;
      bottom -= layout.rowStep;
      baseline -= layout.rowStep;
    }
    const JsonObject& row = rows[i]->object;
    // Stripes begin with white.
    FillStripe(page, layout, bottom, top, i % 2 == 0 ? Palette.ColorWhite : Palette.ColorLightGrey);
    DrawTextBox(page, font, GetTextField(row, layout.nameKey), ListTextSize,
                HPDF_Rect{layout.nameLeft, baseline, layout.nameRight, baseline}, Palette.ColorCharcoal,
                HPDF_TALIGN_LEFT);
    HPDF_Rect cell{layout.nameLeft, baseline, layout.nameRight, baseline};
    for (const ListColumn& column : layout.columns) {
      DrawCellText(page, font, layout.cellGapPx, cell, layout.cellWidthPx, Palette.ColorCharcoal,
                   CellText(row, column), HPDF_TALIGN_CENTER);
    }
    if (decorateRow) decorateRow(i, baseline);
  }
  return rows.empty() ? layout.firstBandTop : bottom;
}

float DrawTitledList(PdfDocument& doc, HPDF_Page page, HPDF_Font font, const TitledListLayout& layout,
                     const JsonArray& rows, float flowY, const AverageColumnDrawer& drawAverages,
                     const RowDecoration& decorateRow) {
  const float titleTop = FlowYToPageY(flowY);
  if (rows.empty()) return PageYToGridY(titleTop);
  DrawImageFile(doc, page, TermArtworkPath(std::string(layout.titleFile)), GridXToPoints(TitleLeftPx), titleTop);
  ListTableLayout placed = layout.rows;
  placed.firstBandTop = titleTop - RowsBelowTitleTop;
  const float nextTop = DrawListTable(page, font, placed, rows, decorateRow) - GapBelowRows;
  if (drawAverages) drawAverages(rows);
  return PageYToGridY(nextTop);
}

}  // namespace veltra
