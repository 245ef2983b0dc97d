#include "pdfdraw/cell_text.h"

#include "pdfdraw/layout_grid.h"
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
  // A text too wide for its cell is drawn smaller, standing on the same line.
  const float size = FittedTextSize(font, text, CellTextSize, box.right - box.left);
  const float boxHeight = CellTextBoxHeight * size / CellTextSize;
  HPDF_Page_BeginText(page);
  HPDF_Page_SetFontAndSize(page, font, size);
  HPDF_Page_SetRGBFill(page, colour.r, colour.g, colour.b);
  HPDF_Page_TextRect(page, box.left, box.bottom + boxHeight, box.right, box.bottom, text.c_str(), align, nullptr);
  HPDF_Page_EndText(page);
}

}  // namespace veltra
