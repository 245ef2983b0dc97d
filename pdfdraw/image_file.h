#pragma once
#include <hpdf.h>

#include <string>

namespace veltra {

// Loads a PNG file into the document after checking it (once per content); a file the library cannot be
// trusted with abandons the report through the document's error handler.
HPDF_Image LoadPngImage(HPDF_Doc doc, const std::string& path);

// Loads a PNG or, by its name, JPEG file: PNG when ".png" occurs after the first
// character of the path (case-sensitively), else JPEG.
HPDF_Image LoadImageByName(HPDF_Doc doc, const std::string& path);

// Places a PNG (or, by its name, JPEG) file with its top-left corner at (x, yTop),
// sized from its pixels on the layout grid. Returns the height drawn in points, 0 when
// there is no such file.
float DrawImageFile(HPDF_Doc doc, HPDF_Page page, const std::string& path, float x, float yTop);

}  // namespace veltra
