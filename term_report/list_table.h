#pragma once
// The striped list tables of the term report: one row per list element, a name on the
// left and figure cells walked to its right. Headings belong to the artwork.
//
// Every layout here is in grid pixels (x from the left edge, y down from the top edge);
// the drawer converts them to points.
#include <hpdf.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "json/json_value.h"
#include "pdf/pdf_document.h"
#include "pdfdraw/page_flow.h"

namespace veltra {

// How a figure cell reads and prints its member.
enum class CellFormat {
  Count,  // 32-bit integer printed unsigned, so -1 shows 4294967295
  Rate,   // held as a float before it is printed with two decimals
};

struct ListColumn {
  std::string_view key;
  CellFormat format;
};

struct ListTableLayout {
  double bandLeftPx;
  double bandRightPx;
  double firstBandTopPx;  // titled lists start below their title instead
  double bandHeightPx;
  double baselineAboveBottomPx;
  double rowStepPx;
  std::string_view nameKey;
  double nameLeftPx;
  double nameRightPx;
  float cellGapPx;
  float cellWidthPx;
  std::span<const ListColumn> columns;
};

// Means over the whole list, right-aligned and stacked down from the first baseline,
// at a fixed place whatever the list's length (the page background frames them).
struct AverageColumnLayout {
  double leftPx;
  double rightPx;
  double firstBaselinePx;
  double lineStepPx;
  std::span<const std::string_view> keys;
};

// A picture at the start of every row that cycles through `count` files with the
// row's position, not its values.
struct RowLampLayout {
  const char* fileFormat;  // printf format of the file name, taking the number from 1
  std::size_t count;
  double leftPx;
  double topAboveBaselinePx;
};

// A list that follows the flow of a page: its title picture hangs from the flow y and
// the rows start a fixed distance below the picture's top, whatever its height.
struct TitledListLayout {
  std::string_view titleFile;  // in the term report artwork folder
  double titleLeftPx;
  double rowsBelowTitleTopPx;
  double gapBelowRowsPx;
  ListTableLayout rows;
  std::optional<AverageColumnLayout> averages;
  std::optional<RowLampLayout> lamps;
};

// Draws every element at the layout's fixed place, in order and without a limit: rows
// that would cross the flow's bottom limit go on over its continuation pages, raised by
// FootContinuationRisePx. Returns the bottom edge of the last stripe in points, or the
// first band top when there are no rows.
float DrawListTable(PageFlow& flow, HPDF_Font font, const ListTableLayout& layout, const JsonArray& rows);

// Takes and returns a flow y (grid, from the top edge) on flow.page. An empty list
// draws nothing and returns its flow y. Rows that would cross the flow's bottom limit
// go on over the flow's next pages, below the title drawn again.
float DrawTitledList(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const TitledListLayout& layout,
                     const JsonArray& rows, float flowY);

// The number (from 1) of the lamp picture of row `rowIndex`.
int LampNumber(const RowLampLayout& lamps, std::size_t rowIndex);

// The page y of a flow y: the subtraction in float, as the flow is carried.
float FlowYToPageY(float flowY);

}  // namespace veltra
