#pragma once
// The striped list tables of the term report: one row per list element, a name on the
// left and figure cells walked to its right. Headings belong to the artwork.
#include <hpdf.h>

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include "json/json_value.h"
#include "pdf/pdf_document.h"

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

// All positions in points (page space, y up), except the cell gap and width, which
// stay in grid pixels for DrawCellText.
struct ListTableLayout {
  float bandLeft;
  float bandRight;
  float firstBandTop;  // titled lists replace it with the place below their title
  float bandHeight;
  float baselineOffset;  // above the stripe's bottom edge
  float rowStep;
  std::string_view nameKey;
  float nameLeft;
  float nameRight;
  float cellGapPx;
  float cellWidthPx;
  std::span<const ListColumn> columns;
};

// Called after a row's cells with its index and text baseline.
using RowDecoration = std::function<void(std::size_t rowIndex, float baseline)>;

// Draws every element, in order and without a limit. Returns the bottom edge of the
// last stripe, or the first band top when there are no rows.
float DrawListTable(HPDF_Page page, HPDF_Font font, const ListTableLayout& layout, const JsonArray& rows,
                    const RowDecoration& decorateRow = {});

// A list that follows the flow of a page: its title picture hangs from the flow y and
// the rows start a fixed distance below the picture's top, whatever its height.
struct TitledListLayout {
  std::string_view titleFile;  // in the term report artwork folder
  ListTableLayout rows;
};

// Draws beside the list at a fixed place, once the rows are drawn.
using AverageColumnDrawer = std::function<void(const JsonArray& rows)>;

// Takes and returns a grid y (from the top edge). An empty list draws nothing and
// returns its flow y.
float DrawTitledList(PdfDocument& doc, HPDF_Page page, HPDF_Font font, const TitledListLayout& layout,
                     const JsonArray& rows, float flowY, const AverageColumnDrawer& drawAverages = {},
                     const RowDecoration& decorateRow = {});

// The page y of a flow y: the subtraction in float, as the flow is carried.
float FlowYToPageY(float flowY);

}  // namespace veltra
