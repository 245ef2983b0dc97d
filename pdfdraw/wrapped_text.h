#pragma once
#include <hpdf.h>

#include "platform/text_codec.h"

namespace veltra {

// Draws a paragraph into the width of `box`, line by line from box.bottom downward,
// breaking at "\n" and where a line grows too wide. Afterwards box.bottom lies one
// line pitch below the last line drawn. Text after the last break that did not fill a
// line is not drawn, so callers end their text with "\n".
void DrawWrappedText(HPDF_Page page, HPDF_Font font, HPDF_Rect& box, HPDF_RGBColor colour, const NarrowText& text,
                     HPDF_TextAlignment align, float size);

}  // namespace veltra
