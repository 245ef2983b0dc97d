/*
 * Places a picture on a page, taken from a file or from pixels, sized from its pixel count on the
 * layout grid.
 */
#include "pdfdraw/image_file.h"

#include "pdf/pdf_images.h"
#include "pdfdraw/layout_grid.h"
#include "platform/file_system.h"

namespace veltra {
namespace {

float PlaceImage(HPDF_Page page, HPDF_Image image, float x, float yTop) {
  // The x and y scales differ slightly, so each side is converted with its own.
  const float width = GridXToPoints(static_cast<double>(HPDF_Image_GetWidth(image)));
  const float height = GridHeightToPoints(static_cast<double>(HPDF_Image_GetHeight(image)));
  HPDF_Page_DrawImage(page, image, x, yTop - height, width, height);
  return height;
}

}  // namespace

float DrawImageFile(PdfDocument& doc, HPDF_Page page, const std::string& path, float x, float yTop) {
  // A missing file draws nothing and takes up no height.
  if (!PathExists(path)) return 0.0f;
  return PlaceImage(page, LoadImageByName(doc, path), x, yTop);
}

float DrawPixelImage(PdfDocument& doc, HPDF_Page page, const RgbaPixels& pixels, float x, float yTop) {
  if (pixels.empty()) return 0.0f;
  return PlaceImage(page, LoadPixelImage(doc, pixels), x, yTop);
}

}  // namespace veltra
