#pragma once
#include <hpdf.h>

#include "platform/text_codec.h"

namespace veltra {

// Draws one table cell of a row walked from left to right. Before the call box.right
// is the right edge of the previous cell (or the start x) and box.bottom the row's
// text line; afterwards box.left and box.right are the edges of this cell. The gap and
// width are in grid pixels.
void DrawCellText(HPDF_Page page, HPDF_Font font, float gapPx, HPDF_Rect& box, float widthPx,
                  HPDF_RGBColor colour, const NarrowText& text, HPDF_TextAlignment align);

}  // namespace veltra
