#pragma once
#include <hpdf.h>

#include "platform/text_codec.h"

namespace veltra {

// The one way text reaches a page: a text object with font, size and fill colour,
// and the library's text rectangle (left, top, right, bottom as in `rect`). The text
// is noted for the document's /ToUnicode maps (RecordShownText).
void DrawTextRect(HPDF_Page page, HPDF_Font font, float size, HPDF_RGBColor colour, const HPDF_Rect& rect,
                  const NarrowText& text, HPDF_TextAlignment align);

// One line of text in a box one line (1.2 x size) high standing on box.bottom;
// box.top is not read.
void DrawTextBox(HPDF_Page page, HPDF_Font font, const NarrowText& text, float size, HPDF_Rect box,
                 HPDF_RGBColor colour, HPDF_TextAlignment align);

}  // namespace veltra
