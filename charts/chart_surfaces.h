#pragma once
// The cairo surfaces behind pictures and canvases. Only the toolkit's own sources
// include this header.
#include <cairo.h>

#include "charts/cairo_handles.h"
#include "charts/chart_canvas.h"
#include "charts/chart_image.h"

namespace veltra {

struct ChartSurfaceAccess {
  // Null for a picture that was not decoded.
  static cairo_surface_t* Surface(const ChartImage& image);
  static cairo_surface_t* Surface(const ChartCanvas& canvas);
  static ChartImage MakeImage(SurfaceHandle surface, ImageStatus status);
};

}  // namespace veltra
