/*
 * Holds the reports' fixed fill colours as compile-time RGB values from 0 to 1, built from byte
 * components.
 */
#pragma once
// The fixed fill colours of the reports.
#include <hpdf.h>

namespace veltra {

// Maps each component from 0–255 onto 0–1: 255 gives 1.0, and 128 gives about 0.502.
constexpr HPDF_RGBColor RgbFromBytes(int red, int green, int blue) {
  return HPDF_RGBColor{static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                       static_cast<float>(blue) / 255.0f};
}

// The initializer below uses designated initializers, which must follow this order of declaration;
// a field left out of it would be zero, which is black.
struct ReportPalette {
  HPDF_RGBColor ColorOrange;
  HPDF_RGBColor ColorLightGrey;
  HPDF_RGBColor ColorCharcoal;
  HPDF_RGBColor ColorDarkGrey;
  HPDF_RGBColor ColorBrightBlue;
  HPDF_RGBColor ColorSilver;
  HPDF_RGBColor ColorIceAlt;
  HPDF_RGBColor ColorNavy;
  HPDF_RGBColor ColorDeepBlue;
  HPDF_RGBColor ColorMidBlue;
  HPDF_RGBColor ColorLightBlue;
  HPDF_RGBColor ColorIce;
  HPDF_RGBColor ColorSkyBlueAlt;
  HPDF_RGBColor ColorSkyBlue;
  HPDF_RGBColor ColorWhite;
  HPDF_RGBColor ColorBlack;
};

// Ice and IceAlt, SkyBlue and SkyBlueAlt differ by one component on purpose: each
// section uses the one its design names.
inline constexpr ReportPalette Palette = {
    .ColorOrange = RgbFromBytes(232, 130, 58),
    .ColorLightGrey = RgbFromBytes(242, 242, 242),
    .ColorCharcoal = RgbFromBytes(54, 52, 52),
    .ColorDarkGrey = RgbFromBytes(73, 73, 72),
    .ColorBrightBlue = RgbFromBytes(40, 154, 219),
    .ColorSilver = RgbFromBytes(195, 199, 203),
    .ColorIceAlt = RgbFromBytes(236, 241, 244),
    .ColorNavy = RgbFromBytes(16, 66, 101),
    .ColorDeepBlue = RgbFromBytes(21, 100, 159),
    .ColorMidBlue = RgbFromBytes(55, 141, 200),
    .ColorLightBlue = RgbFromBytes(119, 194, 236),
    .ColorIce = RgbFromBytes(236, 241, 245),
    .ColorSkyBlueAlt = RgbFromBytes(41, 153, 216),
    .ColorSkyBlue = RgbFromBytes(43, 153, 216),
    .ColorWhite = RgbFromBytes(255, 255, 255),
    .ColorBlack = RgbFromBytes(0, 0, 0),
};

}  // namespace veltra
