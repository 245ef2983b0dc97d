#include "pdfdraw/text_box.h"

#include "pdf/pdf_document.h"
#include "pdfdraw/text_fit.h"

namespace veltra {
namespace {

constexpr double LineHeightPerPoint = 1.2;
// Two lines in one band stand closer than a paragraph's lines.
constexpr float BandLinePitchPerPoint = 1.05f;
// The glyphs of a line reach about 1.1 sizes up from a little above its box's bottom.
constexpr float GlyphBlockPerPoint = 1.1f;
constexpr float Half = 0.5f;
// A text that fills its box to the last hundredths of a point gets this much room on
// the side it grows to, so that the library's own measure, rounded differently, keeps it.
constexpr float FullBoxSlack = 0.05f;
constexpr float FullBoxShare = 0.98f;

HPDF_Rect LineRect(HPDF_Font font, const NarrowText& line, float size, const HPDF_Rect& box,
                   HPDF_TextAlignment align) {
  HPDF_Rect rect{box.left, box.bottom, box.right,
                 static_cast<float>(box.bottom + size * LineHeightPerPoint)};
  if (TextWidthInPoints(font, line, size) > (box.right - box.left) * FullBoxShare) {
    if (align != HPDF_TALIGN_LEFT) rect.left -= FullBoxSlack;
    if (align != HPDF_TALIGN_RIGHT) rect.right += FullBoxSlack;
  }
  return rect;
}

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
  const FittedLines fitted = FitLines(font, text, size, box.right - box.left, 1);
  const NarrowText& line = fitted.lines.front();
  DrawTextRect(page, font, fitted.size, colour, LineRect(font, line, fitted.size, box, align), line, align);
}

void DrawTextInBand(HPDF_Page page, HPDF_Font font, const NarrowText& text, float size, HPDF_Rect box,
                    float bandBottom, float bandTop, HPDF_RGBColor colour, HPDF_TextAlignment align) {
  const float smallest = SmallestLegibleSize;
  const bool twoLinesFit = bandTop - bandBottom >= smallest * (BandLinePitchPerPoint + GlyphBlockPerPoint);
  const FittedLines fitted = FitLines(font, text, size, box.right - box.left, twoLinesFit ? 2 : 1);
  if (fitted.lines.size() == 1) {
    DrawTextBox(page, font, text, size, box, colour, align);
    return;
  }
  const float pitch = fitted.size * BandLinePitchPerPoint;
  HPDF_Rect line = box;
  line.bottom = (bandBottom + bandTop) * Half - (pitch + fitted.size * GlyphBlockPerPoint) * Half + pitch;
  for (const NarrowText& textLine : fitted.lines) {
    DrawTextRect(page, font, fitted.size, colour, LineRect(font, textLine, fitted.size, line, align), textLine,
                 align);
    line.bottom -= pitch;
  }
}

}  // namespace veltra
