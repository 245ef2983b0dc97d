#include "pdfdraw/wrapped_text.h"

#include <algorithm>
#include <string>

#include "pdfdraw/layout_grid.h"

namespace veltra {
namespace {

// A line's glyph width (in thousandths of the size) is compared with the box width
// through this empirical factor.
constexpr double WidthScaleFactor = 3.4;
constexpr float ScaleSizeDivisor = 9.0f;
constexpr float ThresholdDivisor = 10.0f;
constexpr float ThresholdSizeShare = 0.5f;
constexpr double LineHeightPerPoint = 1.2;
// The line pitch is 6 grid pixels per point of size.
constexpr float LinePitchGridPxPerPoint = 6.0f;
constexpr float GlyphUnitsPerEm = 1000.0f;
constexpr float RoundingSlack = 0.5f;
constexpr char LineBreak = '\n';
constexpr char Space = ' ';

float MeasureWidth(HPDF_Font font, const NarrowText& line) {
  const HPDF_TextWidth measured =
      HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(line.data()), static_cast<HPDF_UINT>(line.size()));
  return static_cast<float>(measured.width);
}

void DrawLine(HPDF_Page page, HPDF_Font font, const HPDF_Rect& box, HPDF_RGBColor colour, const NarrowText& line,
              HPDF_TextAlignment align, float size) {
  const float top = static_cast<float>(box.bottom + size * LineHeightPerPoint);
  // The width rule lets a line grow past the box (at small sizes by several points);
  // the text rectangle must still hold all of it, or the library drops its last words.
  const float lineWidth = MeasureWidth(font, line) * size / GlyphUnitsPerEm;
  const float right = std::max(box.right, box.left + lineWidth + RoundingSlack);
  HPDF_Page_BeginText(page);
  HPDF_Page_SetFontAndSize(page, font, size);
  HPDF_Page_SetRGBFill(page, colour.r, colour.g, colour.b);
  HPDF_Page_TextRect(page, box.left, top, right, box.bottom, line.c_str(), align, nullptr);
  HPDF_Page_EndText(page);
}

}  // namespace

void DrawWrappedText(HPDF_Page page, HPDF_Font font, HPDF_Rect& box, HPDF_RGBColor colour, const NarrowText& text,
                     HPDF_TextAlignment align, float size) {
  std::u16string wide;
  if (!WidenCp949(text, wide)) return;
  const float width = box.right - box.left;
  const float sizeFactor = (size / ScaleSizeDivisor) * size;
  const float scale = static_cast<float>((width * WidthScaleFactor) / static_cast<double>(sizeFactor));
  const float threshold = width / ThresholdDivisor;
  const float linePitchGridPx = size * LinePitchGridPxPerPoint;

  NarrowText line;
  int counter = 0;
  auto finishLine = [&] {
    DrawLine(page, font, box, colour, line, align, size);
    line.clear();
    box.bottom = static_cast<float>(box.bottom - linePitchGridPx / ArtworkScaleY);
    counter = 0;
  };
  for (const char16_t unit : wide) {
    const NarrowText ch = NarrowCp949(std::u16string_view(&unit, 1));
    if (ch.size() == 1 && ch[0] == LineBreak) {
      if (!line.empty()) finishLine();
    } else if (!(line.empty() && ch.size() == 1 && ch[0] == Space)) {
      line += ch;
      if (static_cast<float>(counter) > threshold - size * ThresholdSizeShare &&
          MeasureWidth(font, line) / scale > width) {
        finishLine();
      }
    }
    ++counter;
  }
}

}  // namespace veltra
