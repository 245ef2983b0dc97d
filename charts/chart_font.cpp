/*
 * Resolves chart fonts to installed families, falling back to the generic sans-serif family, and
 * asks pango and fontconfig which font file actually renders a given text.
 */
#include "charts/chart_font.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-font.h>

#include "charts/pango_text.h"
#include "platform/font_families.h"

namespace veltra {

std::optional<ChartFont> CreateFontOfFamily(std::string_view family, float points, FontStyle style) {
  std::optional<std::string> installed = ResolveFontFamily(family);
  if (!installed) return std::nullopt;
  return ChartFont{std::move(*installed), points, style};
}

ChartFont CreateChartFont(float size) {
  // When the chart family is not installed, the generic sans-serif family is used at the same
  // size, still bold.
  if (std::optional<ChartFont> font = CreateFontOfFamily(ChartFontFamily, size, FontStyle::Bold)) return *font;
  return ChartFont{std::string(GenericSansSerifFamily), size, FontStyle::Bold};
}

// Lays the text out with pango, takes the first run of the first line, and reads FC_FILE from that
// run's fontconfig pattern. This gives empty when there is no line or run, when the font is not a
// fontconfig font, or when the pattern has no file.
std::string FontFileForText(const ChartFont& font, std::u16string_view text) {
  const GObjectHandle<PangoContext> context = CreateTextContext(nullptr);
  const GObjectHandle<PangoLayout> layout = CreateTextLayout(context.get(), font, text);
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), 0);
  if (!line || !line->runs) return {};
  const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
  PangoFont* runFont = run->item->analysis.font;
  if (!runFont || !PANGO_IS_FC_FONT(runFont)) return {};
  FcChar8* file = nullptr;
  if (FcPatternGetString(pango_fc_font_get_pattern(PANGO_FC_FONT(runFont)), FC_FILE, 0, &file) != FcResultMatch) {
    return {};
  }
  // Copied into the returned string before the layout and context handles release the pattern that
  // owns the file name.
  return reinterpret_cast<const char*>(file);
}

}  // namespace veltra
