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
// The library measures at most 65,535 bytes at a time; longer texts are measured in
// pieces of this many bytes or one less, ending between characters.
constexpr std::size_t MeasuredPieceBytes = 16384;

// A text is cut where it is wider than its box can hold in pieces of this many bytes.
constexpr std::size_t CutPieceBytes = 256;

// The end of a piece of `text` from `at` of at most `most` bytes (at least 2) that ends
// after a whole character.
std::size_t PieceEnd(const NarrowText& text, std::size_t at, std::size_t most) {
  std::size_t end = std::min(text.size(), at + most);
  if (end == text.size()) return end;
  // Any byte below 0x81 ends a character (a single byte or a trail byte): a run of lead
  // bytes after it pairs up from its start, so an odd run ends in a lead byte.
  std::size_t run = 0;
  while (end - run > at && IsCp949LeadByte(text[end - 1 - run])) ++run;
  return run % 2 == 1 ? end - 1 : end;
}

// The characters of a code page 949 text: a lead byte from 0x81 takes the next byte.
std::vector<NarrowText> Characters(const NarrowText& text) {
  std::vector<NarrowText> characters;
  for (std::size_t i = 0; i < text.size();) {
    const bool lead = IsCp949LeadByte(text[i]) && i + 1 < text.size();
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

// The text cut to fit with "…" after it. A longer start is never narrower, so the cut
// is searched by halves.
NarrowText WithEllipsis(HPDF_Font font, const std::vector<NarrowText>& characters, std::size_t from, float size,
                        float width) {
  std::size_t fits = from;
  std::size_t tooLong = characters.size() + 1;
  while (tooLong - fits > 1) {
    const std::size_t middle = fits + (tooLong - fits) / 2;
    if (Fits(font, Join(characters, from, middle) + Ellipsis, size, width)) {
      fits = middle;
    } else {
      tooLong = middle;
    }
  }
  std::size_t to = fits;
  while (to > from && characters[to - 1] == std::string(1, Space)) --to;
  return Join(characters, from, to) + Ellipsis;
}

// The start of `text` that is just wider than `width` points at `size` (whole pieces),
// or `text` itself when it is not that wide. Nothing after that start can be shown: a
// name of tens of thousands of characters is fitted as fast as a short one.
NarrowText CutPastWidth(HPDF_Font font, const NarrowText& text, float size, float width) {
  float measured = 0.0f;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = PieceEnd(text, at, CutPieceBytes);
    measured += TextWidthInPoints(font, text.substr(at, end - at), size);
    if (measured > width) return text.substr(0, end);
    at = end;
  }
  return text;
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
  HPDF_UINT units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = PieceEnd(text, at, MeasuredPieceBytes);
    const HPDF_TextWidth measured = HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(text.data() + at),
                                                        static_cast<HPDF_UINT>(end - at));
    units += measured.width;
    at = end;
  }
  return static_cast<float>(units);
}

float TextWidthInPoints(HPDF_Font font, const NarrowText& text, float size) {
  return GlyphUnitsToPoints(GlyphUnitsWidth(font, text), size);
}

float GlyphUnitsToPoints(float units, float size) { return units * size / GlyphUnitsPerSize; }

FittedLines FitLines(HPDF_Font font, const NarrowText& whole, float size, float width, int maxLines) {
  // One line more than the box holds: the text is still too wide, so it still ends in "…".
  const NarrowText text =
      CutPastWidth(font, whole, std::min(size, SmallestLegibleSize), width * static_cast<float>(std::max(maxLines, 1) + 1));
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
