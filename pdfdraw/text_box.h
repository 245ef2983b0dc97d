#pragma once
#include <hpdf.h>

#include "platform/text_codec.h"

namespace veltra {

// One line of text in a box one line (1.2 x size) high standing on box.bottom;
// box.top is not read.
void DrawTextBox(HPDF_Page page, HPDF_Font font, const NarrowText& text, float size, HPDF_Rect box,
                 HPDF_RGBColor colour, HPDF_TextAlignment align);

}  // namespace veltra
