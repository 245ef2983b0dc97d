#pragma once
#include <hpdf.h>

#include <string>

#include "pdf/pdf_document.h"
#include "pdf/rgba_pixels.h"

namespace veltra {

// Places a PNG (or, by its name, JPEG) file with its top-left corner at (x, yTop),
// sized from its pixels on the layout grid. Returns the height drawn in points, 0 when
// there is no such file.
float DrawImageFile(PdfDocument& doc, HPDF_Page page, const std::string& path, float x, float yTop);

// Places a picture given by its pixels (a chart made in this job) the same way; 0 and
// nothing drawn for an empty picture.
float DrawPixelImage(PdfDocument& doc, HPDF_Page page, const RgbaPixels& pixels, float x, float yTop);

}  // namespace veltra
