#include "pdf/pdf_images.h"

#include <cstring>
#include <fstream>
#include <span>
#include <sstream>

#include "pdf/compressed_image.h"
#include "pdf/jpeg_check.h"
#include "pdf/picture_workspace.h"
#include "pdf/png_check.h"

namespace veltra {
namespace {

constexpr std::string_view PngExtension = ".png";
constexpr int BitsPerSample = 8;
constexpr std::uint8_t OpaqueAlpha = 0xFF;
constexpr int RgbChannels = 3;

enum class ImageLoader { Png, Jpeg };

// Chosen by name, case-sensitively: ".png" anywhere after the first character.
ImageLoader ChooseLoader(const std::string& path) {
  const auto position = path.find(PngExtension);
  return position != std::string::npos && position > 0 ? ImageLoader::Png : ImageLoader::Jpeg;
}

// The library is handed the bytes, not the file: a loader that fails leaves no open
// file behind, and a PNG is read from disk once for both the check and the load.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

const HPDF_BYTE* Bytes(const std::string& bytes) { return reinterpret_cast<const HPDF_BYTE*>(bytes.data()); }

HPDF_Image LoadJpegImage(PdfDocument& doc, const std::string& path) {
  // An error that drawing recorded earlier is reported as it stands, not as this picture's.
  doc.ThrowIfFailed();
  const std::string bytes = ReadFileBytes(path);
  const HPDF_Image image = doc.CachedImage(bytes, [&] {
    if (!IsLoadableJpeg(bytes)) {
      doc.RecordError(HPDF_UNSUPPORTED_JPEG_FORMAT, 0);
      return HPDF_Image{nullptr};
    }
    const HPDF_Image loaded =
        HPDF_LoadJpegImageFromMem(doc.get(), Bytes(bytes), static_cast<HPDF_UINT>(bytes.size()));
    // The loader turns some files down without a word. Drawing the missing picture would
    // report it (as this does) but leave the page's graphics state pushed, and leak it.
    if (!loaded) doc.RecordError(HPDF_INVALID_OBJECT, 0);
    return loaded;
  });
  doc.ThrowIfFailed("cannot load the picture " + path);
  return image;
}

// The file's compressed rows as they are: PNG row filters are PDF predictor 15.
HPDF_Image CarryOverRows(PdfDocument& doc, const PngInspection& png) {
  CompressedImage image;
  image.width = png.width;
  image.height = png.height;
  image.colours = png.indexed ? ImageColours::Indexed : png.colourChannels == 1 ? ImageColours::Grey : ImageColours::Rgb;
  image.bitsPerComponent = png.bitDepth;
  image.palette = png.palette;
  image.rows = SampleRows::PngFiltered;
  image.data = png.compressedRows;
  return AddCompressedImage(doc, image);
}

// 8-bit colour samples (grey or RGB) with a soft mask of `alpha` unless it is empty.
HPDF_Image AddPlanes(PdfDocument& doc, unsigned width, unsigned height, int colourChannels,
                     std::span<const std::uint8_t> colour, std::span<const std::uint8_t> alpha) {
  ZlibCompressor& compressor = doc.Pictures().compressor;
  CompressedImage plane;
  plane.width = width;
  plane.height = height;
  plane.bitsPerComponent = BitsPerSample;
  HPDF_Image mask = nullptr;
  if (!alpha.empty()) {
    plane.colours = ImageColours::Grey;
    plane.data = compressor.Compress(alpha);
    mask = AddCompressedImage(doc, plane);
  }
  plane.colours = colourChannels == 1 ? ImageColours::Grey : ImageColours::Rgb;
  plane.data = compressor.Compress(colour);
  const HPDF_Image image = AddCompressedImage(doc, plane);
  if (mask) {
    HPDF_Image_AddSMask(image, mask);
    doc.ThrowIfFailed();
  }
  return image;
}

// The first `size` bytes of `buffer`, which grows (and is cleared) only when too small.
std::span<std::uint8_t> Reuse(std::vector<std::uint8_t>& buffer, std::size_t size) {
  if (buffer.size() < size) buffer.resize(size);
  return {buffer.data(), size};
}

}  // namespace

HPDF_Image LoadPngImage(PdfDocument& doc, const std::string& path) {
  // An error that drawing recorded earlier is reported as it stands, not as this picture's.
  doc.ThrowIfFailed();
  const std::string bytes = ReadFileBytes(path);
  const HPDF_Image image = doc.CachedImage(bytes, [&] {
    const PngInspection png = InspectPng(bytes);
    if (png.verdict != PngCheck::Usable) {
      doc.RecordError(HPDF_INVALID_PNG_IMAGE, static_cast<HPDF_STATUS>(png.verdict));
      return HPDF_Image{nullptr};
    }
    if (!png.hasAlpha) return CarryOverRows(doc, png);
    return AddPlanes(doc, png.width, png.height, png.colourChannels, png.colour, png.alpha);
  });
  doc.ThrowIfFailed("cannot load the picture " + path);
  return image;
}

HPDF_Image LoadImageByName(PdfDocument& doc, const std::string& path) {
  return ChooseLoader(path) == ImageLoader::Png ? LoadPngImage(doc, path) : LoadJpegImage(doc, path);
}

HPDF_Image LoadPixelImage(PdfDocument& doc, const RgbaPixels& pixels) {
  PictureWorkspace& workspace = doc.Pictures();
  const std::size_t count = std::size_t{pixels.width()} * pixels.height();
  // One byte more than the colour plane: each pixel is copied whole, and its alpha byte
  // is overwritten by the next pixel's red.
  const std::span<std::uint8_t> colour = Reuse(workspace.colour, count * RgbChannels + 1);
  const std::span<std::uint8_t> alpha = Reuse(workspace.alpha, count);
  std::uint8_t* out = colour.data();
  std::uint8_t* outAlpha = alpha.data();
  std::uint8_t allAlpha = OpaqueAlpha;
  for (unsigned y = 0; y < pixels.height(); ++y) {
    const std::uint8_t* in = pixels.row(y);
    for (unsigned x = 0; x < pixels.width(); ++x, in += RgbaChannels, out += RgbChannels, ++outAlpha) {
      std::memcpy(out, in, RgbaChannels);
      *outAlpha = in[3];
      allAlpha &= in[3];
    }
  }
  return AddPlanes(doc, pixels.width(), pixels.height(), RgbChannels, colour.first(count * RgbChannels),
                   allAlpha == OpaqueAlpha ? std::span<const std::uint8_t>() : alpha);
}

}  // namespace veltra
