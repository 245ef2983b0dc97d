#include "pdfdraw/image_file.h"

#include <fstream>
#include <sstream>

#include "pdfdraw/image_cache.h"
#include "pdfdraw/layout_grid.h"
#include "pdfdraw/png_check.h"
#include "platform/file_system.h"
#include "report/pdf_document.h"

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

HPDF_Image LoadJpegImage(HPDF_Doc doc, const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  return CachedImage(doc, bytes, [&] {
    return HPDF_LoadJpegImageFromMem(doc, Bytes(bytes), static_cast<HPDF_UINT>(bytes.size()));
  });
}

// A picture with an alpha channel goes in as compressed colour samples with a
// compressed soft mask; a fully opaque one needs no mask at all.
HPDF_Image LoadSplitAlphaImage(HPDF_Doc doc, const PngInspection& png) {
  constexpr HPDF_UINT BitsPerSample = 8;
  const HPDF_ColorSpace colourSpace = png.colourChannels == 1 ? HPDF_CS_DEVICE_GRAY : HPDF_CS_DEVICE_RGB;
  const HPDF_Image image =
      HPDF_LoadRawImageFromMem(doc, png.colour.data(), png.width, png.height, colourSpace, BitsPerSample);
  if (!png.alpha.empty()) {
    const HPDF_Image mask =
        HPDF_LoadRawImageFromMem(doc, png.alpha.data(), png.width, png.height, HPDF_CS_DEVICE_GRAY, BitsPerSample);
    HPDF_Image_AddSMask(image, mask);
  }
  return image;
}

}  // namespace

HPDF_Image LoadPngImage(HPDF_Doc doc, const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  return CachedImage(doc, bytes, [&] {
    const PngInspection png = InspectPng(bytes);
    if (png.verdict != PngCheck::Usable) {
      PdfErrorHandler(HPDF_INVALID_PNG_IMAGE, static_cast<HPDF_STATUS>(png.verdict), nullptr);
    }
    if (!png.hasAlpha) return HPDF_LoadPngImageFromMem(doc, Bytes(bytes), static_cast<HPDF_UINT>(bytes.size()));
    return LoadSplitAlphaImage(doc, png);
  });
}

HPDF_Image LoadImageByName(HPDF_Doc doc, const std::string& path) {
  return ChooseLoader(path) == ImageLoader::Png ? LoadPngImage(doc, path) : LoadJpegImage(doc, path);
}

float DrawImageFile(HPDF_Doc doc, HPDF_Page page, const std::string& path, float x, float yTop) {
  if (!PathExists(path)) return 0.0f;
  const HPDF_Image image = LoadImageByName(doc, path);
  const float width = GridXToPoints(static_cast<double>(HPDF_Image_GetWidth(image)));
  const float height = GridHeightToPoints(static_cast<double>(HPDF_Image_GetHeight(image)));
  HPDF_Page_DrawImage(page, image, x, yTop - height, width, height);
  return height;
}

}  // namespace veltra
