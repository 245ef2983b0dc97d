#include "charts/font_caches.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

namespace veltra {

void ReleaseFontCaches() {
  // In this order: the font map holds cairo fonts, and cairo's fonts hold
  // fontconfig patterns.
  pango_cairo_font_map_set_default(nullptr);
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace veltra
