#pragma once
// PNG files are checked before their pictures go into a PDF, which the PDF library is
// never trusted with: its reader mishandles some valid and all broken files (it can
// crash or leak on them), it stores the transparency of alpha pictures uncompressed,
// and it would inflate every picture only to deflate it again at the save.
#include <cstdint>
#include <string_view>
#include <vector>

namespace veltra {

enum class PngCheck {
  Usable,       // whole and in a form the report carries over
  Broken,       // not a PNG, truncated or corrupt
  Unsupported,  // valid, but interlaced, 16 bits per sample or with a tRNS chunk
};

struct PngInspection {
  PngCheck verdict = PngCheck::Broken;
  unsigned width = 0;
  unsigned height = 0;
  int bitDepth = 0;
  int colourChannels = 0;  // 1 (grey or palette index) or 3 (RGB), without alpha
  bool indexed = false;
  bool hasAlpha = false;

  // Pictures without alpha are not decoded: their compressed rows (the data of all IDAT
  // chunks, a zlib stream of PNG-filtered rows) go into the PDF as they are, with the
  // palette (red, green, blue per entry) of indexed ones.
  std::vector<std::uint8_t> compressedRows;
  std::vector<std::uint8_t> palette;

  // Pictures with alpha are decoded and split into colour (grey or RGB, row after row)
  // and alpha; `alpha` stays empty when every pixel is opaque.
  std::vector<std::uint8_t> colour;
  std::vector<std::uint8_t> alpha;
};

// What becomes of a picture with alpha: decoded into its planes, or only its header
// read (its planes stay empty) by a caller that has another use for it.
enum class AlphaPictures { Decode, HeaderOnly };

// Reads the whole file (`bytes`) once. Every chunk's CRC is checked; the compressed rows
// of pictures without alpha are not inflated.
PngInspection InspectPng(std::string_view bytes, AlphaPictures alphaPictures = AlphaPictures::Decode);

}  // namespace veltra
