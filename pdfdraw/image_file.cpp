#include "pdfdraw/image_file.h"

#include "pdf/pdf_images.h"
#include "pdfdraw/layout_grid.h"
#include "platform/file_system.h"

namespace veltra {

float DrawImageFile(PdfDocument& doc, HPDF_Page page, const std::string& path, float x, float yTop) {
  if (!PathExists(path)) return 0.0f;
  const HPDF_Image image = LoadImageByName(doc, path);
  const float width = GridXToPoints(static_cast<double>(HPDF_Image_GetWidth(image)));
  const float height = GridHeightToPoints(static_cast<double>(HPDF_Image_GetHeight(image)));
  HPDF_Page_DrawImage(page, image, x, yTop - height, width, height);
  return height;
}

}  // namespace veltra
