#include "pdfdraw/wrapped_text.h"

#include <algorithm>
#include <string>

#include "pdfdraw/layout_grid.h"
#include "pdfdraw/text_box.h"
#include "pdfdraw/text_fit.h"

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
constexpr float RoundingSlack = 0.5f;
constexpr char LineBreak = '\n';
constexpr char Space = ' ';

// `lineUnits` is the line's glyph width.
void DrawLine(HPDF_Page page, HPDF_Font font, const HPDF_Rect& box, HPDF_RGBColor colour, const NarrowText& line,
              float lineUnits, HPDF_TextAlignment align, float size) {
  const float top = static_cast<float>(box.bottom + size * LineHeightPerPoint);
  // The width rule lets a line grow past the box (at small sizes by several points);
  // the text rectangle must still hold all of it, or the library drops its last words.
  const float right = std::max(box.right, box.left + GlyphUnitsToPoints(lineUnits, size) + RoundingSlack);
  DrawTextRect(page, font, size, colour, HPDF_Rect{box.left, box.bottom, right, top}, line, align);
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
  // The library's measure of a text is the sum of its characters' widths, so the line
  // is measured a character at a time rather than whole after every character.
  float lineUnits = 0.0f;
  int counter = 0;
  auto finishLine = [&] {
    DrawLine(page, font, box, colour, line, lineUnits, align, size);
    line.clear();
    lineUnits = 0.0f;
    box.bottom = static_cast<float>(box.bottom - linePitchGridPx / ArtworkScaleY);
    counter = 0;
  };
  for (const char16_t unit : wide) {
    const NarrowText ch = NarrowCp949(std::u16string_view(&unit, 1));
    if (ch.size() == 1 && ch[0] == LineBreak) {
      if (!line.empty()) finishLine();
    } else if (!(line.empty() && ch.size() == 1 && ch[0] == Space)) {
      line += ch;
      lineUnits += GlyphUnitsWidth(font, ch);
      if (static_cast<float>(counter) > threshold - size * ThresholdSizeShare && lineUnits / scale > width) {
        finishLine();
      }
    }
    ++counter;
  }
}

}  // namespace veltra
