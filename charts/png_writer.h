#pragma once
// Chart canvases as pixels and as PNG files. Only the toolkit's own sources include
// this header.
#include <cairo.h>

#include <string>

#include "charts/chart_image.h"
#include "pdf/rgba_pixels.h"

namespace veltra {

// The canvas's pixels with straight alpha: the canvas keeps colours multiplied by alpha.
RgbaPixels StraightRgba(cairo_surface_t* canvas);

// Always 8-bit RGBA, even for an opaque canvas, so that every chart file has the same
// form whatever its content.
ImageStatus WriteRgbaPng(const std::string& path, const RgbaPixels& pixels);

}  // namespace veltra
