#include "pdfdraw/text_fit.h"

#include <algorithm>

namespace veltra {
namespace {

constexpr float GlyphUnitsPerSize = 1000.0f;
// A shrunk text leaves this share of its box free, for the rounding inside the
// library's own measurement. A text that fits keeps its size, however full its box.
constexpr float ShrinkMargin = 0.98f;
// "…" in code page 949.
constexpr const char* Ellipsis = "\xA1\xA6";
constexpr char Space = ' ';

// The characters of a code page 949 text: a lead byte from 0x81 takes the next byte.
std::vector<NarrowText> Characters(const NarrowText& text) {
  std::vector<NarrowText> characters;
  for (std::size_t i = 0; i < text.size();) {
    const bool lead = static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size();
    const std::size_t length = lead ? 2 : 1;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

bool Fits(HPDF_Font font, const NarrowText& text, float size, float width) {
  return TextWidthInPoints(font, text, size) <= width;
}

// The longest start of `characters` from `from` that fits, preferring to end before a
// space; returns the index after the line's last character (at least one character).
std::size_t LineEnd(HPDF_Font font, const std::vector<NarrowText>& characters, std::size_t from, float size,
                    float width) {
  NarrowText line;
  std::size_t end = from;
  std::size_t lastBreak = from;
  while (end < characters.size() && Fits(font, line + characters[end], size, width)) {
    line += characters[end];
    ++end;
    if (end < characters.size() && characters[end] == std::string(1, Space)) lastBreak = end;
  }
  if (end == characters.size()) return end;
  if (lastBreak > from) return lastBreak;
  return std::max(end, from + 1);
}

NarrowText Join(const std::vector<NarrowText>& characters, std::size_t from, std::size_t to) {
  NarrowText text;
  for (std::size_t i = from; i < to; ++i) text += characters[i];
  return text;
}

// The text cut to fit with "…" after it.
NarrowText WithEllipsis(HPDF_Font font, const std::vector<NarrowText>& characters, std::size_t from, float size,
                        float width) {
  std::size_t to = characters.size();
  while (to > from && !Fits(font, Join(characters, from, to) + Ellipsis, size, width)) --to;
  while (to > from && characters[to - 1] == std::string(1, Space)) --to;
  return Join(characters, from, to) + Ellipsis;
}

// The size at which `text` fits `width` points on one line: `size` itself when it
// fits, else a smaller one, but never below SmallestLegibleSize (a nominal size below
// it stays as it is).
float FittedTextSize(HPDF_Font font, const NarrowText& text, float size, float width) {
  if (text.empty() || width <= 0.0f) return size;
  const float textWidth = TextWidthInPoints(font, text, size);
  if (textWidth <= width) return size;
  return std::max(size * width * ShrinkMargin / textWidth, std::min(size, SmallestLegibleSize));
}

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

FittedLines FitLines(HPDF_Font font, const NarrowText& text, float size, float width, int maxLines) {
  const float fitted = FittedTextSize(font, text, size, width);
  if (text.empty() || width <= 0.0f || fitted > std::min(size, SmallestLegibleSize)) return {{text}, fitted};
  if (Fits(font, text, fitted, width)) return {{text}, fitted};
  const std::vector<NarrowText> characters = Characters(text);
  if (maxLines >= 2) {
    std::size_t end = LineEnd(font, characters, 0, fitted, width);
    NarrowText first = Join(characters, 0, end);
    while (end < characters.size() && characters[end] == std::string(1, Space)) ++end;
    const NarrowText rest = Join(characters, end, characters.size());
    if (Fits(font, rest, fitted, width)) return {{first, rest}, fitted};
    return {{first, WithEllipsis(font, characters, end, fitted, width)}, fitted};
  }
  return {{WithEllipsis(font, characters, 0, fitted, width)}, fitted};
}

}  // namespace veltra
