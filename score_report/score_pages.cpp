#include "score_report/score_pages.h"

#include <string>

#include "paths/data_folders.h"
#include "pdf/pdf_images.h"
#include "platform/file_system.h"

namespace veltra {
namespace {

constexpr const char* BackgroundFile = "score_back.png";
constexpr const char* ContinuationBackgroundFile = "score_back2.png";
// Page positions in points, y up from the bottom edge: the foot line of the background
// lies below the margin, the continuation page's title band above its top.
constexpr float BottomMargin = 36.0f;
constexpr float ContinuationTop = 760.0f;

void StretchBackground(PdfDocument& doc, HPDF_Page page, const char* file) {
  const std::string path = ArtworkPath(ArtworkSet::ScoreReport, file);
  if (!PathExists(path)) return;
  const HPDF_Image image = LoadPngImage(doc, path);
  HPDF_Page_DrawImage(page, image, 0, 0, HPDF_Page_GetWidth(page), HPDF_Page_GetHeight(page));
}

}  // namespace

void DrawScoreBackground(PdfDocument& doc, HPDF_Page page) { StretchBackground(doc, page, BackgroundFile); }

HPDF_Page AddScoreContinuationPage(PdfDocument& doc) {
  const HPDF_Page page = AddA4Page(doc);
  StretchBackground(doc, page, ContinuationBackgroundFile);
  doc.ThrowIfFailed();
  return page;
}

PageFlow ScorePageFlow(PdfDocument& doc, HPDF_Page page) {
  return PageFlow{page, BottomMargin, ContinuationTop, [&doc] { return AddScoreContinuationPage(doc); }};
}

}  // namespace veltra
