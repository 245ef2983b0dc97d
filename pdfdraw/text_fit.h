#pragma once
#include <hpdf.h>

#include <vector>

#include "platform/text_codec.h"

namespace veltra {

// The reports' own smallest size: a text is never shrunk below it.
inline constexpr float SmallestLegibleSize = 6.0f;

// The library's measure of `text` in `font`: glyph widths in thousandths of the size.
float GlyphUnitsWidth(HPDF_Font font, const NarrowText& text);

// The width of `text` in points at `size`.
float TextWidthInPoints(HPDF_Font font, const NarrowText& text, float size);
// The same for a text whose glyph width is known.
float GlyphUnitsToPoints(float units, float size);

// A text laid out for a box: its lines, each no wider than the box, at one size.
struct FittedLines {
  std::vector<NarrowText> lines;
  float size;
};

// Keeps the size when the text fits; shrinks it toward SmallestLegibleSize; then, when
// `maxLines` is 2, breaks it onto a second line (between words, inside a word only when
// one word alone is too wide); and only then ends the last line in "…". No line is
// left wider than the box: the PDF library's text rectangle would draw nothing of it.
FittedLines FitLines(HPDF_Font font, const NarrowText& text, float size, float width, int maxLines);

}  // namespace veltra
