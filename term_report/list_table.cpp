/*
 * Draws striped list tables from JSON arrays. DrawListTable places a list at a fixed spot, and
 * DrawTitledList hangs a list from a flow y under a title picture. Both go through DrawRows, which
 * steps one band down per row and draws the alternating stripe, the name, each column's cell and
 * an optional lamp picture. When a row would cross the flow's limit, DrawRows asks a restart
 * callback for the next band top. DrawTitledList also prints the column means on the list's first
 * page.
 */
#include "term_report/list_table.h"

#include <cstdint>
#include <functional>
#include <string>

#include "json/json_fields.h"
#include "json/number_format.h"
#include "pdfdraw/cell_text.h"
#include "pdfdraw/image_file.h"
#include "pdfdraw/layout_grid.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/text_box.h"
#include "platform/c_locale.h"
#include "term_report/chart_artwork.h"
#include "term_report/foot_continuation.h"

namespace veltra {
namespace {

constexpr float ListTextSize = 7.5f;
constexpr float AverageTextSize = 6.5f;
// The grid page height as a float, so FlowYToPageY subtracts in single precision.
constexpr float GridPageHeight = static_cast<float>(GridPageHeightPx);

// A layout's rows in points, converted once.
struct RowsInPoints {
  float bandLeft;
  float bandRight;
  float bandHeight;
  float baselineOffset;
  float rowStep;
  float nameLeft;
  float nameRight;
};

RowsInPoints ToPoints(const ListTableLayout& layout) {
  return RowsInPoints{
      .bandLeft = GridXToPoints(layout.bandLeftPx),
      .bandRight = GridXToPoints(layout.bandRightPx),
      .bandHeight = GridHeightToPoints(layout.bandHeightPx),
      .baselineOffset = GridHeightToPoints(layout.baselineAboveBottomPx),
      .rowStep = GridHeightToPoints(layout.rowStepPx),
      .nameLeft = GridXToPoints(layout.nameLeftPx),
      .nameRight = GridXToPoints(layout.nameRightPx),
  };
}

// A Count value outside 32 bits wraps modulo 2^32, so 4294967297 prints as 1. Any format other
// than Count takes the rate path.
NarrowText CellText(const JsonObject& row, const ListColumn& column) {
  if (column.format == CellFormat::Count) {
    return FormatUnsigned(static_cast<std::uint32_t>(GetLongField(row, column.key)));
  }
  // A rate is rounded to float precision before it is rounded to two decimals.
  const float rate = static_cast<float>(GetDoubleField(row, column.key));
  return FormatFixed2(rate);
}

// The fill colour is set before the path is built so that the fill uses it. The stripe spans the
// band's full width from bandLeft, and its height is top minus bottom.
void FillStripe(HPDF_Page page, const RowsInPoints& rows, float bottom, float top, HPDF_RGBColor colour) {
  HPDF_Page_SetRGBFill(page, colour.r, colour.g, colour.b);
  HPDF_Page_Rectangle(page, rows.bandLeft, bottom, rows.bandRight - rows.bandLeft, top - bottom);
  HPDF_Page_Fill(page);
}

struct RowLamps {
  PdfDocument& doc;
  const RowLampLayout& layout;
};

// Rows from `firstBandTop` (points) down. A row that would cross the flow's bottom
// limit goes on a new page below the title drawn again by `restartTitle`, which
// returns the new first band top; stripes and lamps go on by the row's place in the
// whole list. Returns the bottom of the last stripe.
float DrawRows(PageFlow& flow, HPDF_Font font, const ListTableLayout& layout, float firstBandTop,
               const JsonArray& rows, const std::optional<RowLamps>& lamps,
               const std::function<float()>& restartTitle) {
  const RowsInPoints at = ToPoints(layout);
  float top = firstBandTop;
  // The first band's bottom and baseline follow from its top. Every later row moves all three by
  // the same rowStep, so this spacing holds for every row.
  float bottom = top - at.bandHeight;
  float baseline = bottom + at.baselineOffset;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row 0 stays at firstBandTop. With a rowStep of 22 pt, for example, row 2's top is
    // firstBandTop - 44.
    if (i > 0) {
      top -= at.rowStep;
      bottom -= at.rowStep;
      baseline -= at.rowStep;
    }
    // The limit test runs after stepping, so it checks the row about to be drawn. With an empty
    // callback, rows keep stepping below the limit. After a restart, later rows step on from the
    // new top, and that new top is not tested again.
    if (bottom < flow.bottomLimit && restartTitle) {
      top = restartTitle();
      bottom = top - at.bandHeight;
      baseline = bottom + at.baselineOffset;
    }
    // Read after a possible restart, so a moved row is drawn on the page the restart made current.
    const HPDF_Page page = flow.page;
    // Each element is read as an object, by the layout's name key and column keys.
    const JsonObject& row = rows[i]->object;
    // Stripes begin with white.
    FillStripe(page, at, bottom, top, i % 2 == 0 ? Palette.ColorWhite : Palette.ColorLightGrey);
    DrawTextInBand(page, font, GetTextField(row, layout.nameKey), ListTextSize,
                   HPDF_Rect{at.nameLeft, baseline, at.nameRight, baseline}, bottom, top, Palette.ColorCharcoal,
                   HPDF_TALIGN_LEFT);
    // The cell rectangle starts from the name's span at the baseline. It is passed, with the
    // layout's gap and width, to every column in order.
    HPDF_Rect cell{at.nameLeft, baseline, at.nameRight, baseline};
    for (const ListColumn& column : layout.columns) {
      DrawCellText(page, font, layout.cellGapPx, cell, layout.cellWidthPx, Palette.ColorCharcoal,
                   CellText(row, column), HPDF_TALIGN_CENTER);
    }
    if (lamps) {
      // The lamp number comes from the row's index in the whole list. With a count of 5, row index
      // 7 uses number 3.
      const std::string file = FormatInCLocale(lamps->layout.fileFormat, LampNumber(lamps->layout, i));
      DrawImageFile(lamps->doc, page, TermArtworkPath(file), GridXToPoints(lamps->layout.leftPx),
                    baseline + GridHeightToPoints(lamps->layout.topAboveBaselinePx));
    }
  }
  // With no rows, bottom still holds the unused first band's bottom, so firstBandTop is returned
  // instead.
  return rows.empty() ? firstBandTop : bottom;
}

// Float running sums and a float division, as the figures beside the lists were
// designed to round.
void DrawAverages(HPDF_Page page, HPDF_Font font, const JsonArray& rows, const AverageColumnLayout& column) {
  // An empty list draws no means, which also keeps the division below from dividing by zero.
  if (rows.empty()) return;
  // The count is a float, so each mean is a float division.
  const float count = static_cast<float>(rows.size());
  const float left = GridXToPoints(column.leftPx);
  const float right = GridXToPoints(column.rightPx);
  const float lineStep = GridHeightToPoints(column.lineStepPx);
  float baseline = GridYToPageY(column.firstBaselinePx);
  for (std::size_t k = 0; k < column.keys.size(); ++k) {
    float sum = 0.0f;
    // The cast after each addition rounds the running sum to float at every step, not only at the
    // end.
    for (const auto& row : rows) sum = static_cast<float>(sum + GetDoubleField(row->object, column.keys[k]));
    // Each further key's line sits lineStep lower than the one before.
    if (k > 0) baseline -= lineStep;
    DrawTextBox(page, font, FormatFixed2(sum / count), AverageTextSize, HPDF_Rect{left, baseline, right, baseline},
                Palette.ColorCharcoal, HPDF_TALIGN_RIGHT);
  }
}

}  // namespace

// Grid y runs down from the top edge and page y runs up from the bottom. A flowY equal to
// GridPageHeight gives 0, the page's bottom edge.
float FlowYToPageY(float flowY) { return static_cast<float>((GridPageHeight - flowY) / ArtworkScaleY); }

int LampNumber(const RowLampLayout& lamps, std::size_t rowIndex) {
  // Row 0 gets 1, row count-1 gets count, and row count gets 1 again.
  return static_cast<int>(rowIndex % lamps.count) + 1;
}

float DrawListTable(PageFlow& flow, HPDF_Font font, const ListTableLayout& layout, const JsonArray& rows) {
  // Rows start at the layout's first band top and carry no lamps. On a page turn they restart
  // FootContinuationRisePx higher, and the top that NextPage returns is not used.
  return DrawRows(flow, font, layout, GridYToPageY(layout.firstBandTopPx), rows, std::nullopt, [&] {
    flow.NextPage();
    return GridYToPageY(layout.firstBandTopPx - FootContinuationRisePx);
  });
}

float DrawTitledList(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const TitledListLayout& layout,
                     const JsonArray& rows, float flowY) {
  float titleTop = FlowYToPageY(flowY);
  // An empty list returns its flow y after a round trip through page points, and no title is
  // drawn.
  if (rows.empty()) return PageYToGridY(titleTop);
  const float rowsBelowTitle = GridHeightToPoints(layout.rowsBelowTitleTopPx);
  // The title never stands at a page's foot without a row under it.
  if (titleTop - rowsBelowTitle - GridHeightToPoints(layout.rows.bandHeightPx) < flow.bottomLimit) {
    titleTop = flow.NextPage();
  }
  // Taken before any row turns the page, so the averages below land on the title's page.
  const HPDF_Page firstPage = flow.page;
  // Draws the title on the flow's current page and returns the first band top under it. DrawRows
  // calls it again on each new page.
  const auto drawTitle = [&](float top) {
    DrawImageFile(doc, flow.page, TermArtworkPath(std::string(layout.titleFile)), GridXToPoints(layout.titleLeftPx),
                  top);
    return top - rowsBelowTitle;
  };
  const float firstBandTop = drawTitle(titleTop);
  std::optional<RowLamps> lamps;
  if (layout.lamps) lamps.emplace(RowLamps{doc, *layout.lamps});
  const float lastBottom =
      DrawRows(flow, font, layout.rows, firstBandTop, rows, lamps, [&] { return drawTitle(flow.NextPage()); });
  // The returned flow y sits gapBelowRowsPx below the last stripe, on whichever page the rows
  // ended.
  const float nextTop = lastBottom - GridHeightToPoints(layout.gapBelowRowsPx);
  // The averages belong to the boxes of the list's first page.
  if (layout.averages) DrawAverages(firstPage, font, rows, *layout.averages);
  return PageYToGridY(nextTop);
}

}  // namespace veltra
