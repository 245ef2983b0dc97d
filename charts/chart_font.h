#pragma once
// Fonts for chart texts, named by family, size in points and style.
#include <optional>
#include <string>
#include <string_view>

namespace veltra {

enum class FontStyle { Regular, Bold };

struct ChartFont {
  std::string family;  // an installed family, or a generic one such as "sans-serif"
  float points;        // on the 96-dpi canvas one point is 4/3 pixels
  FontStyle style;
};

// The family the chart letters are set in.
inline constexpr std::string_view ChartFontFamily = "돋음체";
// The generic family used when neither ChartFontFamily nor its stand-in is installed.
inline constexpr std::string_view GenericSansSerifFamily = "sans-serif";

// A font of `family` (UTF-8, as Windows names it) or of the installed family that
// stands in for it; none when neither is installed.
std::optional<ChartFont> CreateFontOfFamily(std::string_view family, float points, FontStyle style);

// ChartFontFamily in bold at `size` points, else the generic sans-serif family in bold.
ChartFont CreateChartFont(float size);

// The font file that draws the first character of `text` (UTF-16) in `font`, as the
// text library picks it; empty text when none does. For checking the installation.
std::string FontFileForText(const ChartFont& font, std::u16string_view text);

}  // namespace veltra
