/*
 * Drops the default pango cairo font map, releasing its caches.
 */
#include "charts/font_caches.h"

#include <pango/pangocairo.h>

namespace veltra {

void ReleaseFontCaches() { pango_cairo_font_map_set_default(nullptr); }

}  // namespace veltra
