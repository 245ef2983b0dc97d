#pragma once
#include <hpdf.h>

#include "platform/text_codec.h"

namespace veltra {

// The library's measure of `text` in `font`: glyph widths in thousandths of the size.
float GlyphUnitsWidth(HPDF_Font font, const NarrowText& text);

// The width of `text` in points at `size`.
float TextWidthInPoints(HPDF_Font font, const NarrowText& text, float size);
// The same for a text whose glyph width is known.
float GlyphUnitsToPoints(float units, float size);

// The size at which `text` fits `width` points on one line: `size` itself when it
// fits, else a smaller one. The PDF library's text rectangle draws nothing of a word
// that is wider than its box, so a long name or a ten-digit count would vanish.
float FittedTextSize(HPDF_Font font, const NarrowText& text, float size, float width);

}  // namespace veltra
