#include "pdfdraw/cell_text.h"

#include "pdfdraw/layout_grid.h"
#include "pdfdraw/text_box.h"
#include "pdfdraw/text_fit.h"

namespace veltra {
namespace {

constexpr float CellTextSize = 7.5f;
constexpr float CellTextBoxHeight = 9.0f;

}  // namespace

void DrawCellText(HPDF_Page page, HPDF_Font font, float gapPx, HPDF_Rect& box, float widthPx,
                  HPDF_RGBColor colour, const NarrowText& text, HPDF_TextAlignment align) {
  box.left = box.right + GridXToPoints(gapPx);
  box.right = box.left + GridXToPoints(widthPx);
  // A text too wide for its cell is drawn smaller, standing on the same line, and cut
  // only below the smallest legible size.
  const FittedLines fitted = FitLines(font, text, CellTextSize, box.right - box.left, 1);
  const float boxHeight = CellTextBoxHeight * fitted.size / CellTextSize;
  DrawTextRect(page, font, fitted.size, colour,
               HPDF_Rect{box.left, box.bottom, box.right, box.bottom + boxHeight}, fitted.lines.front(), align);
}

}  // namespace veltra
