#pragma once
// Writing chart canvases to picture files.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "charts/chart_canvas.h"
#include "charts/chart_image.h"
#include "pdf/rgba_pixels.h"

namespace veltra {

// Identifies an encoder; the values are the well-known Windows class identifiers of
// the same formats, so that identifiers read alike on every system.
struct ImageEncoderClassId {
  std::array<std::uint8_t, 16> bytes;
  friend bool operator==(const ImageEncoderClassId&, const ImageEncoderClassId&) = default;
};

// {557CF406-1A04-11D3-9A73-0000F81EF32E}
inline constexpr ImageEncoderClassId PngEncoderClassId = {
    {0x06, 0xF4, 0x7C, 0x55, 0x04, 0x1A, 0xD3, 0x11, 0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// The index of the first encoder whose MIME type equals `mimeType` exactly (case
// matters), with its class id stored into `classId`; -1 when there is none.
int FindImageEncoder(std::u16string_view mimeType, ImageEncoderClassId& classId);

// The canvas's pixels with straight alpha, as the picture files and the PDF take them.
RgbaPixels CanvasPixels(const ChartCanvas& canvas);

// Writes the pixels as a 32-bit RGBA PNG file; WriteFailed when the file cannot be
// written (a missing or read-only folder, a full disk).
ImageStatus SavePngImage(const std::string& path, const RgbaPixels& pixels);
// The same for the canvas's pixels.
ImageStatus SavePngImage(const std::string& path, const ChartCanvas& canvas);

}  // namespace veltra
