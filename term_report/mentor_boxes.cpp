#include "term_report/mentor_boxes.h"

#include <algorithm>

#include "pdfdraw/image_file.h"
#include "pdfdraw/layout_grid.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/wrapped_text.h"
#include "term_report/chart_artwork.h"
#include "term_report/list_table.h"
#include "term_report/mentor_sample_text.h"

namespace veltra {
namespace {

constexpr const char* OverallTitleFile = "overall_mento_title.png";
constexpr double OverallTitleLeftPx = 200.0;
// The text follows the title picture's actual height, unlike the list rows: 5 pt
// below it, as first measured, to the float it converts to.
constexpr double OverallTextBelowTitlePx = 20.83407571;
constexpr double OverallFirstBaselineDropPx = 60.0;
constexpr double OverallTextLeftPx = 210.0;
constexpr double OverallTextRightPx = 1390.0;
constexpr float OverallTextSize = 9.0f;
// The title picture's height, and the paragraph's line pitch per point of its size.
constexpr double OverallTitleHeightPx = 72.0;
constexpr double OverallLinePitchPxPerPoint = 6.0;

constexpr double UnitTextLeftPx = 1095.0;
constexpr double UnitFirstBaselinePx = 850.0;
constexpr double UnitTextRightPx = 2265.0;
constexpr float UnitTextSize = 8.0f;

}  // namespace

float DrawOverallMentorBox(PdfDocument& doc, PageFlow& flow, HPDF_Font font, const JsonObject&, float flowY) {
  const MentorSample& sample = MentorSampleText();
  const NarrowText text = sample.a + " " + sample.b + " " + sample.c;
  float titleTop = FlowYToPageY(flowY);
  // The comment is kept whole: when it would cross the foot it moves to a new page.
  const double lines = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
  const double heightPx = OverallTitleHeightPx + OverallTextBelowTitlePx + OverallFirstBaselineDropPx +
                          lines * OverallTextSize * OverallLinePitchPxPerPoint;
  if (titleTop - GridHeightToPoints(heightPx) < flow.bottomLimit) titleTop = flow.NextPage();
  const HPDF_Page page = flow.page;
  const float titleHeight =
      DrawImageFile(doc, page, TermArtworkPath(OverallTitleFile), GridXToPoints(OverallTitleLeftPx), titleTop);
  const float textTop = titleTop - (titleHeight + GridHeightToPoints(OverallTextBelowTitlePx));
  HPDF_Rect box{GridXToPoints(OverallTextLeftPx),
                static_cast<float>(textTop - OverallFirstBaselineDropPx / ArtworkScaleY),
                GridXToPoints(OverallTextRightPx), 0};
  DrawWrappedText(page, font, box, Palette.ColorCharcoal, text, HPDF_TALIGN_LEFT, OverallTextSize);
  return PageYToGridY(textTop);
}

void DrawUnitMentorBox(HPDF_Page page, HPDF_Font font, const JsonObject&) {
  const MentorSample& sample = MentorSampleText();
  const NarrowText text = sample.a + " " + sample.b;
  HPDF_Rect box{GridXToPoints(UnitTextLeftPx), GridYToPageY(UnitFirstBaselinePx), GridXToPoints(UnitTextRightPx), 0};
  DrawWrappedText(page, font, box, Palette.ColorCharcoal, text, HPDF_TALIGN_LEFT, UnitTextSize);
}

}  // namespace veltra
