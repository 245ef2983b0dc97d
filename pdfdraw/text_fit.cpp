#include "pdfdraw/text_fit.h"

namespace veltra {
namespace {

// Glyph widths are in thousandths of the font size.
constexpr float GlyphUnitsPerSize = 1000.0f;
// Leaves room for the rounding inside the library's own measurement.
constexpr float FitMargin = 0.98f;

}  // namespace

float FittedTextSize(HPDF_Font font, const NarrowText& text, float size, float width) {
  if (text.empty() || width <= 0.0f) return size;
  const HPDF_TextWidth measured =
      HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(text.data()), static_cast<HPDF_UINT>(text.size()));
  const float textWidth = static_cast<float>(measured.width) * size / GlyphUnitsPerSize;
  if (textWidth <= width * FitMargin) return size;
  return size * width * FitMargin / textWidth;
}

}  // namespace veltra
