#pragma once
// Pictures loaded into a document from their files.
#include <hpdf.h>

#include <string>

#include "pdf/pdf_document.h"

namespace veltra {

// Loads a PNG file into the document after checking it (once per content). A file the
// library cannot be trusted with is recorded as the library's own PNG error; like any
// library failure it throws LibraryError.
HPDF_Image LoadPngImage(PdfDocument& doc, const std::string& path);

// Loads a PNG or, by its name, JPEG file: PNG when ".png" occurs after the first
// character of the path (case-sensitively), else JPEG.
HPDF_Image LoadImageByName(PdfDocument& doc, const std::string& path);

}  // namespace veltra
