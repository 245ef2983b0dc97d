#pragma once
// What a document prepares its pictures with, kept from one picture to the next so that
// a report of many charts allocates and clears its large buffers once.
#include <cstdint>
#include <vector>

#include "compress/zlib_compressor.h"

namespace veltra {

struct PictureWorkspace {
  ZlibCompressor compressor{CompressionUse::PdfStream};
  // Colour and alpha planes of the picture at hand; they only grow.
  std::vector<std::uint8_t> colour;
  std::vector<std::uint8_t> alpha;
};

}  // namespace veltra
