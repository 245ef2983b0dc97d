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
// box.top is not read. A text too wide for the box is drawn smaller, down to the
// smallest legible size, and then cut with "…".
void DrawTextBox(HPDF_Page page, HPDF_Font font, const NarrowText& text, float size, HPDF_Rect box,
                 HPDF_RGBColor colour, HPDF_TextAlignment align);

// As DrawTextBox, but a text that does not fit one line at the smallest legible size
// goes on over a second line when the band (bandBottom to bandTop, the row's stripe)
// is high enough for two: both lines then stand centred in the band.
void DrawTextInBand(HPDF_Page page, HPDF_Font font, const NarrowText& text, float size, HPDF_Rect box,
                    float bandBottom, float bandTop, HPDF_RGBColor colour, HPDF_TextAlignment align);

}  // namespace veltra
