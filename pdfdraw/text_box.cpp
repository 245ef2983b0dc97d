#include "pdfdraw/text_box.h"

#include "pdfdraw/text_fit.h"

namespace veltra {
namespace {

constexpr double LineHeightPerPoint = 1.2;

}  // namespace

void DrawTextBox(HPDF_Page page, HPDF_Font font, const NarrowText& text, float size, HPDF_Rect box,
                 HPDF_RGBColor colour, HPDF_TextAlignment align) {
  const float drawnSize = FittedTextSize(font, text, size, box.right - box.left);
  const float top = static_cast<float>(box.bottom + drawnSize * LineHeightPerPoint);
  HPDF_Page_BeginText(page);
  HPDF_Page_SetFontAndSize(page, font, drawnSize);
  HPDF_Page_SetRGBFill(page, colour.r, colour.g, colour.b);
  HPDF_Page_TextRect(page, box.left, top, box.right, box.bottom, text.c_str(), align, nullptr);
  HPDF_Page_EndText(page);
}

}  // namespace veltra
