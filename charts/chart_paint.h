#pragma once
// Colours and pens for chart drawing.
#include <cstdint>

namespace veltra {

struct ArgbColor {
  std::uint8_t alpha;
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;

  // From the 0xAARRGGBB form the charts give their colours in.
  static constexpr ArgbColor FromArgb(std::uint32_t argb) {
    return {static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
            static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)};
  }
};

enum class DashStyle {
  Solid,
  Dash,  // dashes three pen widths long with gaps of one pen width
};

struct ChartPen {
  ArgbColor colour;
  float width;  // pixels
  DashStyle dash;
};

}  // namespace veltra
