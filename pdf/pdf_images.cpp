#include "pdf/pdf_images.h"

#include <fstream>
#include <sstream>

#include "pdf/jpeg_check.h"
#include "pdf/png_check.h"

namespace veltra {
namespace {

constexpr std::string_view PngExtension = ".png";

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

// A picture with an alpha channel goes in as compressed colour samples with a
// compressed soft mask; a fully opaque one needs no mask at all.
HPDF_Image LoadSplitAlphaImage(PdfDocument& doc, const PngInspection& png) {
  constexpr HPDF_UINT BitsPerSample = 8;
  const HPDF_ColorSpace colourSpace = png.colourChannels == 1 ? HPDF_CS_DEVICE_GRAY : HPDF_CS_DEVICE_RGB;
  const HPDF_Image image =
      HPDF_LoadRawImageFromMem(doc.get(), png.colour.data(), png.width, png.height, colourSpace, BitsPerSample);
  if (!png.alpha.empty()) {
    const HPDF_Image mask =
        HPDF_LoadRawImageFromMem(doc.get(), png.alpha.data(), png.width, png.height, HPDF_CS_DEVICE_GRAY, BitsPerSample);
    HPDF_Image_AddSMask(image, mask);
  }
  return image;
}

}  // namespace

HPDF_Image LoadPngImage(PdfDocument& doc, const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  const HPDF_Image image = doc.CachedImage(bytes, [&] {
    const PngInspection png = InspectPng(bytes);
    if (png.verdict != PngCheck::Usable) {
      doc.RecordError(HPDF_INVALID_PNG_IMAGE, static_cast<HPDF_STATUS>(png.verdict));
      return HPDF_Image{nullptr};
    }
    if (!png.hasAlpha) return HPDF_LoadPngImageFromMem(doc.get(), Bytes(bytes), static_cast<HPDF_UINT>(bytes.size()));
    return LoadSplitAlphaImage(doc, png);
  });
  doc.ThrowIfFailed("cannot load the picture " + path);
  return image;
}

HPDF_Image LoadImageByName(PdfDocument& doc, const std::string& path) {
  return ChooseLoader(path) == ImageLoader::Png ? LoadPngImage(doc, path) : LoadJpegImage(doc, path);
}

}  // namespace veltra
