#pragma once
// PNG files are checked, and pictures with an alpha channel decoded, before the PDF
// library sees them: its reader mishandles some valid and all broken files (it can
// crash or leak on them), and it stores the transparency of alpha pictures
// uncompressed, which made one chart cost hundreds of kilobytes.
#include <string_view>
#include <vector>

namespace veltra {

enum class PngCheck {
  Usable,       // decodes completely, in a form the PDF library reads correctly
  Broken,       // not a PNG, truncated or corrupt
  Unsupported,  // valid, but interlaced, 16 bits per sample or with a tRNS chunk
};

struct PngInspection {
  PngCheck verdict = PngCheck::Broken;
  // For usable pictures with an alpha channel: the samples split into colour (grey or
  // RGB, row after row) and alpha; `alpha` stays empty when every pixel is opaque.
  bool hasAlpha = false;
  unsigned width = 0;
  unsigned height = 0;
  int colourChannels = 0;
  std::vector<unsigned char> colour;
  std::vector<unsigned char> alpha;
};

// Reads the whole file (`bytes`) once.
PngInspection InspectPng(std::string_view bytes);

}  // namespace veltra
