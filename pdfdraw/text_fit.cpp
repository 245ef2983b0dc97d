#include "pdfdraw/text_fit.h"

namespace veltra {
namespace {

constexpr float GlyphUnitsPerSize = 1000.0f;
// Leaves room for the rounding inside the library's own measurement.
constexpr float FitMargin = 0.98f;

}  // namespace

float GlyphUnitsWidth(HPDF_Font font, const NarrowText& text) {
  const HPDF_TextWidth measured =
      HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(text.data()), static_cast<HPDF_UINT>(text.size()));
  return static_cast<float>(measured.width);
}

float TextWidthInPoints(HPDF_Font font, const NarrowText& text, float size) {
  return GlyphUnitsToPoints(GlyphUnitsWidth(font, text), size);
}

float GlyphUnitsToPoints(float units, float size) { return units * size / GlyphUnitsPerSize; }

float FittedTextSize(HPDF_Font font, const NarrowText& text, float size, float width) {
  if (text.empty() || width <= 0.0f) return size;
  const float textWidth = TextWidthInPoints(font, text, size);
  if (textWidth <= width * FitMargin) return size;
  return size * width * FitMargin / textWidth;
}

}  // namespace veltra
