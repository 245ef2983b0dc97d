#pragma once
// Image objects built from samples that are compressed already: the PDF library keeps
// the compressed bytes until the save and writes them as they are, instead of keeping
// the pixels and compressing them at the save.
#include <hpdf.h>

#include <cstdint>
#include <span>

#include "pdf/pdf_document.h"

namespace veltra {

enum class ImageColours { Grey, Rgb, Indexed };

// How the samples were prepared before compression.
enum class SampleRows {
  Plain,     // row after row, nothing added
  PngFiltered,  // as in a PNG file: each row starts with its filter type (PDF predictor 15)
};

struct CompressedImage {
  unsigned width = 0;
  unsigned height = 0;
  ImageColours colours = ImageColours::Rgb;
  int bitsPerComponent = 8;
  // For Indexed: the colours, three bytes (red, green, blue) each.
  std::span<const std::uint8_t> palette;
  SampleRows rows = SampleRows::Plain;
  // A zlib stream (RFC 1950) of the samples.
  std::span<const std::uint8_t> data;
};

// Adds the image to the document (the bytes are copied). Throws LibraryError when the
// library fails.
HPDF_Image AddCompressedImage(PdfDocument& doc, const CompressedImage& image);

}  // namespace veltra
