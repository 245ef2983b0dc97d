/*
 * Builds pango contexts and layouts for chart text. A context fixes resolution, language and glyph
 * anti-aliasing; each layout then gets a font description made from a ChartFont and the text
 * converted to UTF-8, as pango takes it.
 */
#include "charts/pango_text.h"

#include <pango/pangocairo.h>

#include "platform/text_codec.h"

namespace veltra {
namespace {

FontDescriptionHandle CreateFontDescription(const ChartFont& font) {
  FontDescriptionHandle description(pango_font_description_new());
  pango_font_description_set_family(description.get(), font.family.c_str());
  pango_font_description_set_weight(description.get(),
                                    font.style == FontStyle::Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // Pango sizes are points times PANGO_SCALE (1024): 12 points gives 12288, and any fraction
  // beyond a unit is cut off by the cast.
  pango_font_description_set_size(description.get(), static_cast<gint>(font.points * PANGO_SCALE));
  return description;
}

}  // namespace

GObjectHandle<PangoContext> CreateTextContext(cairo_t* cairo) {
  // Without a cairo context, the context comes from the default font map, which is enough to
  // measure text and look up fonts.
  GObjectHandle<PangoContext> context(cairo ? pango_cairo_create_context(cairo)
                                            : pango_font_map_create_context(pango_cairo_font_map_get_default()));
  // At 96 dpi a 12-point font is 16 pixels tall.
  pango_cairo_context_set_resolution(context.get(), CanvasDotsPerInch);
  // Fallback fonts are chosen for Korean text whatever the user's locale says.
  pango_context_set_language(context.get(), pango_language_from_string(ChartTextLanguage));
  // A chart picture is seen at any scale and on any screen: no colour fringes.
  FontOptionsHandle options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context.get(), options.get());
  return context;
}

GObjectHandle<PangoLayout> CreateTextLayout(PangoContext* context, const ChartFont& font, std::u16string_view text) {
  GObjectHandle<PangoLayout> layout(pango_layout_new(context));
  const FontDescriptionHandle description = CreateFontDescription(font);
  pango_layout_set_font_description(layout.get(), description.get());
  const std::string utf8 = Utf16ToUtf8(text);
  pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
  return layout;
}

}  // namespace veltra
