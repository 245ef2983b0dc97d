#include "pdfdraw/text_box.h"

#include "pdf/pdf_document.h"
#include "pdfdraw/text_fit.h"

namespace veltra {
namespace {

constexpr double LineHeightPerPoint = 1.2;

}  // namespace

void DrawTextRect(HPDF_Page page, HPDF_Font font, float size, HPDF_RGBColor colour, const HPDF_Rect& rect,
                  const NarrowText& text, HPDF_TextAlignment align) {
  // The library reads the text up to its first 0 byte.
  RecordShownText(font, std::string_view(text.c_str()));
  HPDF_Page_BeginText(page);
  HPDF_Page_SetFontAndSize(page, font, size);
  HPDF_Page_SetRGBFill(page, colour.r, colour.g, colour.b);
  HPDF_Page_TextRect(page, rect.left, rect.top, rect.right, rect.bottom, text.c_str(), align, nullptr);
  HPDF_Page_EndText(page);
}

void DrawTextBox(HPDF_Page page, HPDF_Font font, const NarrowText& text, float size, HPDF_Rect box,
                 HPDF_RGBColor colour, HPDF_TextAlignment align) {
  const float drawnSize = FittedTextSize(font, text, size, box.right - box.left);
  const float top = static_cast<float>(box.bottom + drawnSize * LineHeightPerPoint);
  DrawTextRect(page, font, drawnSize, colour, HPDF_Rect{box.left, box.bottom, box.right, top}, text, align);
}

}  // namespace veltra
