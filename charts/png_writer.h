#pragma once
// Writes a canvas surface as a PNG file. Only the toolkit's own sources include this
// header.
#include <cairo.h>

#include <string>

#include "charts/chart_image.h"

namespace veltra {

// Always 8-bit RGBA, even for an opaque canvas, so that every chart file has the same
// form whatever its content.
ImageStatus WriteRgbaPng(const std::string& path, cairo_surface_t* canvas);

}  // namespace veltra
