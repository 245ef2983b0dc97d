/*
 * Keeps a table of picture encoders keyed by MIME type and writes canvases or pixel buffers
 * through it. Saving a canvas first converts its pixels with CanvasPixels, then looks up the PNG
 * entry and calls its writer.
 */
#include "charts/image_encoders.h"

#include "charts/chart_surfaces.h"
#include "charts/png_writer.h"

namespace veltra {
namespace {

constexpr std::u16string_view PngMimeType = u"image/png";

struct ImageEncoder {
  std::u16string_view mimeType;
  ImageEncoderClassId classId;
  ImageStatus (*write)(const std::string& path, const RgbaPixels& pixels);
};

// With this table, FindImageEncoder for the PNG type gives index 0.
constexpr std::array ImageEncoders = {
    ImageEncoder{PngMimeType, PngEncoderClassId, WriteRgbaPng},
};

}  // namespace

// A linear search comparing MIME types exactly; classId is written only on a match.
int FindImageEncoder(std::u16string_view mimeType, ImageEncoderClassId& classId) {
  for (std::size_t index = 0; index < ImageEncoders.size(); ++index) {
    if (ImageEncoders[index].mimeType == mimeType) {
      classId = ImageEncoders[index].classId;
      return static_cast<int>(index);
    }
  }
  return -1;
}

ImageStatus SavePngImage(const std::string& path, const RgbaPixels& pixels) {
  ImageEncoderClassId classId{};
  const int index = FindImageEncoder(PngMimeType, classId);
  if (index < 0) return ImageStatus::NoEncoder;
  return ImageEncoders[static_cast<std::size_t>(index)].write(path, pixels);
}

ImageStatus SavePngImage(const std::string& path, const ChartCanvas& canvas) {
  return SavePngImage(path, CanvasPixels(canvas));
}

// StraightRgba flushes the canvas and returns its pixels with straight alpha.
RgbaPixels CanvasPixels(const ChartCanvas& canvas) { return StraightRgba(ChartSurfaceAccess::Surface(canvas)); }

}  // namespace veltra
