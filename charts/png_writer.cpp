#include "charts/png_writer.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>

#include "charts/cairo_check.h"
#include "compress/zlib_compressor.h"
#include "pixels/transparent_colour.h"

namespace veltra {
namespace {

static_assert(std::endian::native == std::endian::little, "pixels are copied as little-endian words");

constexpr std::uint32_t ChannelMax = 0xFF;
// The alpha bits of an opaque canvas pixel (alpha in the top byte).
constexpr std::uint32_t OpaquePixel = 0xFF000000;
constexpr std::uint32_t AlphaAndGreen = 0xFF00FF00;

constexpr std::array<std::uint8_t, 8> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t BitDepth = 8;
constexpr std::uint8_t RgbaColourType = 6;
constexpr std::uint8_t NoInterlace = 0;

// The canvas keeps colours multiplied by alpha; PNG files keep them straight.
std::uint8_t Unpremultiply(std::uint32_t component, std::uint32_t alpha) {
  return static_cast<std::uint8_t>((component * ChannelMax + alpha / 2) / alpha);
}

// Charts are opaque almost everywhere, and their rows need no division: this copies a
// row as if it were opaque and tells afterwards whether it was.
bool StraightOpaqueRow(const std::uint32_t* row, int width, std::uint8_t* out) {
  std::uint32_t allAlpha = OpaquePixel;
  for (int x = 0; x < width; ++x, out += RgbaChannels) {
    const std::uint32_t pixel = row[x];
    allAlpha &= pixel;
    // A canvas word holds alpha, red, green, blue from the top byte down; stored least
    // significant byte first, the word below is red, green, blue, alpha.
    const std::uint32_t straight = (pixel & AlphaAndGreen) | ((pixel >> 16) & ChannelMax) | ((pixel & ChannelMax) << 16);
    std::memcpy(out, &straight, RgbaChannels);
  }
  return allAlpha >= OpaquePixel;
}

void StraightRow(const std::uint32_t* row, int width, std::uint8_t* out) {
  for (int x = 0; x < width; ++x, out += RgbaChannels) {
    const std::uint32_t pixel = row[x];
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0) {
      std::memset(out, 0, RgbaChannels);
      continue;
    }
    out[0] = Unpremultiply((pixel >> 16) & ChannelMax, alpha);
    out[1] = Unpremultiply((pixel >> 8) & ChannelMax, alpha);
    out[2] = Unpremultiply(pixel & ChannelMax, alpha);
    out[3] = static_cast<std::uint8_t>(alpha);
  }
}

void PutBigEndian32(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value >> 24);
  out[1] = static_cast<std::uint8_t>(value >> 16);
  out[2] = static_cast<std::uint8_t>(value >> 8);
  out[3] = static_cast<std::uint8_t>(value);
}

struct FileClose {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

// Writes one chunk: length, type, data, CRC of type and data.
bool WriteChunk(std::FILE* file, const char (&type)[5], std::span<const std::uint8_t> data) {
  std::array<std::uint8_t, 8> head{};
  PutBigEndian32(head.data(), static_cast<std::uint32_t>(data.size()));
  std::memcpy(head.data() + 4, type, 4);
  std::uint32_t crc = Crc32(0, std::span<const std::uint8_t>(head).subspan(4));
  crc = Crc32(crc, data);
  std::array<std::uint8_t, 4> tail{};
  PutBigEndian32(tail.data(), crc);
  // An empty chunk (IEND) has no data to write, and no pointer to hand fwrite.
  return std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
         (data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size()) &&
         std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
}

}  // namespace

RgbaPixels StraightRgba(cairo_surface_t* canvas) {
  cairo_surface_flush(canvas);
  CheckCairoStatus("cairo_surface_flush", cairo_surface_status(canvas));
  const int width = cairo_image_surface_get_width(canvas);
  const int height = cairo_image_surface_get_height(canvas);
  const unsigned char* data = cairo_image_surface_get_data(canvas);
  const int stride = cairo_image_surface_get_stride(canvas);
  RgbaPixels rgba(static_cast<unsigned>(width), static_cast<unsigned>(height));
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    std::uint8_t* out = rgba.row(static_cast<unsigned>(y));
    if (!StraightOpaqueRow(row, width, out)) {
      StraightRow(row, width, out);
      opaque = false;
    }
  }
  if (!opaque) FillTransparentColour(rgba.pixelBytes(), rgba.width(), rgba.height(), rgba.rowStride());
  return rgba;
}

ImageStatus WriteRgbaPng(const std::string& path, const RgbaPixels& pixels) {
  ZlibCompressor compressor(CompressionUse::PngFile);
  const std::span<const std::uint8_t> compressed = compressor.Compress(pixels.pngRows());

  std::array<std::uint8_t, 13> header{};
  PutBigEndian32(header.data(), pixels.width());
  PutBigEndian32(header.data() + 4, pixels.height());
  header[8] = BitDepth;
  header[9] = RgbaColourType;
  header[12] = NoInterlace;

  std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "wb"));
  if (!file) return ImageStatus::WriteFailed;
  const bool written = std::fwrite(PngSignature.data(), 1, PngSignature.size(), file.get()) == PngSignature.size() &&
                       WriteChunk(file.get(), "IHDR", header) && WriteChunk(file.get(), "IDAT", compressed) &&
                       WriteChunk(file.get(), "IEND", {});
  // Closing flushes the last bytes, so its failure is a failed write too.
  return written && std::fclose(file.release()) == 0 ? ImageStatus::Ok : ImageStatus::WriteFailed;
}

}  // namespace veltra
