/*
 * Draws the question-type part of the score report: a chart image with one lettered pair of bars
 * per patList entry (the learner's score and the average), and a list in the right column naming
 * each letter's type. QuestionTypeGroupAt places group i of n in chart pixels. It uses a fixed
 * 140-pixel spacing, or spreads the groups evenly over the axis when the spacing would run past
 * the axis' end. BuildQuestionTypeChart draws bars and letters at those places.
 * DrawQuestionTypeSection puts the chart on the page, then lowers the list 12 points per row and
 * continues onto new pages through the PageFlow. It returns the list's bottom, where the exam
 * table starts.
 */
#include "score_report/question_type_section.h"

#include <algorithm>
#include <cmath>

#include "charts/chart_composition.h"
#include "charts/chart_font.h"
#include "charts/chart_image.h"
#include "charts/score_bar.h"
#include "json/json_fields.h"
#include "paths/data_folders.h"
#include "pdfdraw/image_file.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/text_box.h"
#include "score_report/score_pages.h"

namespace veltra {
namespace {

// The list: page positions and lengths in points, y up from the bottom edge.
constexpr float LabelTextSize = 6.0f;
// The row just above the first label: the loop lowers the box by 12 before drawing, so the first
// label fills 708 to 720.
constexpr HPDF_Rect FirstLabelRowAbove{440.0f, 720.0f, 563.0f, 732.0f};
constexpr float LabelRowHeight = 12.0f;
// Equal to the box width, 563 minus 440; used for both the label underlines and the heading rule.
constexpr float UnderlineLength = 123.0f;
// Width 0 is the thinnest line the viewer can show.
constexpr float HairlineWidth = 0.0f;
// Gives labels such as "A  " followed by the type name.
constexpr const char* LetterNameSeparator = "  ";
// On a continuation page the list brings the heading the first page's artwork draws,
// at the same place above its first row.
constexpr const char* ListHeading = "기호와 문제 유형";
constexpr float HeadingTextSize = 7.2f;
constexpr float HeadingBottomBelowTop = 1.0f;
constexpr float HeadingRuleBelowTop = 3.0f;
constexpr float HeadingRuleHeight = 0.7f;

// Chart pixels: one group of two bars and a letter per entry, 140 apart while they
// fit left of the axis' end; more groups are spread evenly over the axis.
constexpr int FirstGroupX = 158;
constexpr int GroupSpacing = 140;
constexpr int LearnerBarOffset = -20;
constexpr int AverageBarOffset = 13;
// Bars grow upward from this pixel row.
constexpr int ChartBaseline = 363;
constexpr float LetterTop = 370.0f;
constexpr float LetterSize = 15.0f;
constexpr ArgbColor LetterColour = ArgbColor::FromArgb(0xFF89898B);
constexpr double AxisLeft = 110.0;
constexpr double AxisRight = 726.0;
// The space between the learner's bar's right edge and the average's bar's left edge in an
// unscaled group.
constexpr int BarGap = AverageBarOffset - LearnerBarOffset - ScoreBarWidth;
// A spread group fills at most this share of its pitch, so that neighbours never touch.
constexpr double SpreadGroupShare = 0.8;
// The letter's glyph is at most this wide at 15 points (the chart's 96 dpi).
constexpr double LetterWidthAtSize = 12.0;
constexpr double Half = 0.5;
// The chart's top-left corner on the page, in points.
constexpr float ChartLeft = 260.0f;
// The chart's top edge on the page, placed independently of the list.
constexpr float ChartTop = 740.0f;

// A score is read through a float, as the score chart reads it.
PixelRect BarOfScore(int left, int width, double score) {
  // The bar's height is the score times ScoreBarPixelsPerPoint, measured up from the baseline.
  return VerticalBarRect(left, width, ChartBaseline,
                         static_cast<double>(static_cast<float>(score)) * ScoreBarPixelsPerPoint);
}

// Called with the bottom of a continuation page's first slot, so the heading takes the place of
// the first page's artwork heading, in the row above the first label.
void DrawListHeading(HPDF_Page page, HPDF_Font font, float top) {
  const HPDF_Rect box{FirstLabelRowAbove.left, top - HeadingBottomBelowTop, FirstLabelRowAbove.right, 0};
  DrawTextBox(page, font, Cp949Text(ListHeading), HeadingTextSize, box, Palette.ColorDarkGrey, HPDF_TALIGN_LEFT);
  const HPDF_RGBColor rule = Palette.ColorSkyBlue;
  HPDF_Page_SetRGBFill(page, rule.r, rule.g, rule.b);
  HPDF_Page_Rectangle(page, box.left, top - HeadingRuleBelowTop, UnderlineLength, HeadingRuleHeight);
  HPDF_Page_Fill(page);
}

}  // namespace

QuestionTypeGroup QuestionTypeGroupAt(std::size_t index, std::size_t count) {
  // A count of 0 is treated as one group, so the fixed branch is taken and the division below
  // never sees zero.
  const int lastX = FirstGroupX + GroupSpacing * static_cast<int>(count == 0 ? 0 : count - 1);
  // The fixed spacing is kept while the last average bar ends at or left of 726. Five groups give
  // lastX 718 and 731 plus the bar width, so five or more are always spread.
  if (lastX + AverageBarOffset + ScoreBarWidth <= AxisRight) {
    const int x = FirstGroupX + GroupSpacing * static_cast<int>(index);
    return {x + LearnerBarOffset, x + AverageBarOffset, ScoreBarWidth, static_cast<float>(x), LetterSize};
  }
  // The 616-pixel axis is split evenly; for example, 5 groups give a pitch of 123.2.
  const double pitch = (AxisRight - AxisLeft) / static_cast<double>(count);
  const double naturalWidth = 2.0 * ScoreBarWidth + BarGap;
  // The scale is capped at 1, so bars are only ever narrowed, to fit 80% of the pitch.
  const double scale = std::min(1.0, pitch * SpreadGroupShare / naturalWidth);
  // Never narrower than one pixel, however many groups there are.
  const int barWidth = std::max(1, static_cast<int>(ScoreBarWidth * scale));
  const int gap = static_cast<int>(BarGap * scale);
  // The middle of slot `index`; with 5 groups, index 0 is centred at 110 + 61.6 = 171.6.
  const double centre = AxisLeft + pitch * (static_cast<double>(index) + Half);
  // The learner's bar starts half the scaled group width left of the centre, rounded to a pixel.
  const int learnerLeft = static_cast<int>(std::lround(centre - (2.0 * barWidth + gap) * Half));
  // The letter only shrinks when 80% of the pitch is under 12 pixels, that is a pitch under 15,
  // which takes 42 or more groups.
  const double letterScale = std::min(1.0, pitch * SpreadGroupShare / LetterWidthAtSize);
  const float letterSize = static_cast<float>(LetterSize * letterScale);
  // Centres a glyph taken as 12 pixels wide (scaled) on the group; with pitch 123.2 the letter
  // starts at 171.6 − 6 = 165.6.
  const float letterLeft = static_cast<float>(centre - LetterWidthAtSize * letterScale * Half);
  return {learnerLeft, learnerLeft + barWidth + gap, barWidth, letterLeft, letterSize};
}

// Composes onto pat_score_graph.png and writes the result as pat_score_chart.png.
ComposedChart BuildQuestionTypeChart(const JsonArray& patList) {
  const auto artwork = [](std::string_view name) { return ArtworkPath(ArtworkSet::ScoreReport, name); };
  return ComposeChart(artwork("pat_score_graph.png"), "pat_score_chart.png", [&](ChartGraphics& graphics) {
    // Both bar pictures are loaded once and drawn for every group.
    const std::optional<ChartImage> learnerBar = LoadImageFile(artwork("score_graph_bar1.png"));
    const std::optional<ChartImage> averageBar = LoadImageFile(artwork("score_graph_bar2.png"));
    // The letter size depends only on the count, so group 0's size holds for every group.
    const ChartFont font = CreateChartFont(QuestionTypeGroupAt(0, patList.size()).letterSize);
    for (std::size_t i = 0; i < patList.size(); ++i) {
      const JsonObject& entry = patList[i]->object;
      const QuestionTypeGroup group = QuestionTypeGroupAt(i, patList.size());
      const double myScore = GetDoubleField(entry, "my_score");
      const double avgScore = GetDoubleField(entry, "avg_score");
      const char letter = QuestionTypeLetter(i);
      std::u16string wideLetter;
      // The single-byte letter is widened from code page 949 to UTF-16 for the chart's text call.
      WidenCp949(std::string_view(&letter, 1), wideLetter);
      graphics.DrawText(wideLetter, font, LetterColour, PointF{group.letterLeft, LetterTop});
      graphics.DrawImage(learnerBar, BarOfScore(group.learnerLeft, group.barWidth, myScore));
      graphics.DrawImage(averageBar, BarOfScore(group.averageLeft, group.barWidth, avgScore));
    }
  });
}

// 'A' plus the index: 0 gives A, 2 gives C, 25 gives Z.
char QuestionTypeLetter(std::size_t index) { return static_cast<char>('A' + index); }

// Draws the letter and name, then a 123-point underline along the box's bottom.
void DrawQuestionTypeLabel(HPDF_Page page, HPDF_Font font, const JsonObject& entry, const HPDF_Rect& box,
                           std::size_t index) {
  const NarrowText text = QuestionTypeLetter(index) + std::string(LetterNameSeparator) + GetTextField(entry, "pat_name");
  DrawTextBox(page, font, text, LabelTextSize, box, Palette.ColorBlack, HPDF_TALIGN_LEFT);
  HPDF_Page_SetLineWidth(page, HairlineWidth);
  HPDF_Page_SetRGBStroke(page, Palette.ColorIceAlt.r, Palette.ColorIceAlt.g, Palette.ColorIceAlt.b);
  HPDF_Page_MoveTo(page, box.left, box.bottom);
  HPDF_Page_LineTo(page, box.left + UnderlineLength, box.bottom);
  HPDF_Page_Stroke(page);
}

float DrawQuestionTypeSection(PdfDocument& doc, PageFlow& flow, const JsonArray& patList, HPDF_Font font) {
  // The chart goes on the flow's current page before any row, so it stays on the first page even
  // when the list continues.
  DrawPixelImage(doc, flow.page, BuildQuestionTypeChart(patList).pixels, ChartLeft, ChartTop);
  HPDF_Rect box = FirstLabelRowAbove;
  for (std::size_t i = 0; i < patList.size(); ++i) {
    // Checks whether the row about to be drawn would end below the limit.
    if (box.bottom - LabelRowHeight < flow.bottomLimit) {
      box.top = flow.NextPage();
      // The continuation box starts as a 12-point slot under the page top. With top 760 the
      // heading sits at 748 to 760 and the first label at 736 to 748.
      box.bottom = box.top - (FirstLabelRowAbove.top - FirstLabelRowAbove.bottom);
      DrawListHeading(flow.page, font, box.bottom);
    }
    box.bottom -= LabelRowHeight;
    box.top -= LabelRowHeight;
    DrawQuestionTypeLabel(flow.page, font, patList[i]->object, box, i);
  }
  // With an empty list this is 720, the bottom of the row above the first label.
  return box.bottom;
}

float DrawQuestionTypeSection(PdfDocument& doc, HPDF_Page page, const JsonArray& patList, HPDF_Font font) {
  PageFlow flow = ScorePageFlow(doc, page);
  return DrawQuestionTypeSection(doc, flow, patList, font);
}

}  // namespace veltra
