#include "pdfdraw/image_file.h"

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

}  // namespace

HPDF_Image LoadPngImage(HPDF_Doc doc, const std::string& path) {
  const PngCheck check = CheckPngFile(path);
  if (check != PngCheck::Usable) {
    PdfErrorHandler(HPDF_INVALID_PNG_IMAGE, static_cast<HPDF_STATUS>(check), nullptr);
  }
  return HPDF_LoadPngImageFromFile(doc, path.c_str());
}

float DrawImageFile(HPDF_Doc doc, HPDF_Page page, const std::string& path, float x, float yTop) {
  if (!PathExists(path)) return 0.0f;
  const HPDF_Image image = ChooseLoader(path) == ImageLoader::Png ? LoadPngImage(doc, path)
                                                                  : HPDF_LoadJpegImageFromFile(doc, path.c_str());
  const float width = GridXToPoints(static_cast<double>(HPDF_Image_GetWidth(image)));
  const float height = GridHeightToPoints(static_cast<double>(HPDF_Image_GetHeight(image)));
  HPDF_Page_DrawImage(page, image, x, yTop - height, width, height);
  return height;
}

}  // namespace veltra
