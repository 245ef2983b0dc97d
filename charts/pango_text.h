#pragma once
// Text layouts for chart texts. Only the toolkit's own sources include this header.
#include <cairo.h>
#include <pango/pango.h>

#include <string_view>

#include "charts/cairo_handles.h"
#include "charts/chart_font.h"

namespace veltra {

// Canvases are 96 dpi, so that one point is 4/3 pixels.
inline constexpr double CanvasDotsPerInch = 96.0;
inline constexpr const char* ChartTextLanguage = "ko";

// A context with the canvas resolution, Korean as its language and grey
// anti-aliasing for glyphs; with `cairo` null it is made for measuring and font
// look-up only.
GObjectHandle<PangoContext> CreateTextContext(cairo_t* cairo);

GObjectHandle<PangoLayout> CreateTextLayout(PangoContext* context, const ChartFont& font, std::u16string_view text);

}  // namespace veltra
