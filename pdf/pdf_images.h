#pragma once
// Pictures loaded into a document from their files or from their pixels.
#include <hpdf.h>

#include <string>

#include "pdf/pdf_document.h"
#include "pdf/rgba_pixels.h"

namespace veltra {

// Loads a PNG file into the document after checking it (once per content). A file the
// library cannot be trusted with is recorded as the library's own PNG error; like any
// library failure it throws LibraryError. A picture without alpha keeps the compressed
// rows of its file; one with alpha is split into compressed colour and, unless every
// pixel is opaque, a compressed soft mask.
HPDF_Image LoadPngImage(PdfDocument& doc, const std::string& path);

// Loads a PNG or, by its name, JPEG file: PNG when ".png" occurs after the first
// character of the path (case-sensitively), else JPEG.
HPDF_Image LoadImageByName(PdfDocument& doc, const std::string& path);

// Loads a picture from its pixels, split and compressed as an alpha PNG file is.
// Throws LibraryError when the library fails.
HPDF_Image LoadPixelImage(PdfDocument& doc, const RgbaPixels& pixels);

}  // namespace veltra
