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

// The size at which `text` fits `width` points on one line: `size` itself when it
// fits, else a smaller one, but never below SmallestLegibleSize (a nominal size below
// it stays as it is). The PDF library's text rectangle draws nothing of a word that is
// wider than its box, so a text that does not fit even then must be cut or wrapped
// (FitLines).
float FittedTextSize(HPDF_Font font, const NarrowText& text, float size, float width);

// A text laid out for a box: its lines, each no wider than the box, at one size.
struct FittedLines {
  std::vector<NarrowText> lines;
  float size;
};

// Keeps the size when the text fits; shrinks it toward SmallestLegibleSize; then, when
// `maxLines` is 2, breaks it onto a second line (between words, inside a word only when
// one word alone is too wide); and only then ends the last line in "…".
FittedLines FitLines(HPDF_Font font, const NarrowText& text, float size, float width, int maxLines);

}  // namespace veltra
