/*
 * Draws the summary block of the score report's first page. It writes three text lines: the score
 * followed by "점", the question count followed by "문항", and the answer rate followed by "%". It
 * then adds a chart with the learner's and the average score as two bars on a background picture,
 * placed at 34, 361. The score is narrowed to float once, and that same float feeds both its text
 * and its bar.
 */
#include "score_report/score_summary.h"

#include "charts/chart_composition.h"
#include "charts/chart_image.h"
#include "charts/score_bar.h"
#include "json/json_fields.h"
#include "json/number_format.h"
#include "paths/data_folders.h"
#include "pdfdraw/image_file.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/text_box.h"
#include "platform/c_locale.h"

namespace veltra {
namespace {

// Page positions in points, y up from the bottom edge.
constexpr float SummaryTextSize = 10.5f;
// Every summary line starts at 96 points and is aligned left.
constexpr float SummaryLeft = 96.0f;
constexpr float SummaryRight = 196.0f;
// The three lines stand 17 points apart, from 416 down to 382.
constexpr float ScoreRowBottom = 416.0f;
constexpr float QuestionCountRowBottom = 399.0f;
constexpr float AnswerRateRowBottom = 382.0f;

// Chart pixels: both bars stand on the same baseline.
constexpr int LearnerBarX = 240;
// The two bars stand 40 pixels apart on the baseline at pixel row 319.
constexpr int AverageBarX = 280;
constexpr int ChartBaseline = 319;
// The chart's top-left corner on the page, in points.
constexpr float ChartLeft = 34.0f;
constexpr float ChartTop = 361.0f;

// The box's top is 0; the line's place is set by its bottom.
void DrawSummaryText(HPDF_Page page, HPDF_Font font, const NarrowText& text, float bottom, HPDF_RGBColor colour) {
  DrawTextBox(page, font, text, SummaryTextSize, HPDF_Rect{SummaryLeft, bottom, SummaryRight, 0}, colour,
              HPDF_TALIGN_LEFT);
}

}  // namespace

// Composes onto score_graph.png and writes the result as score_chart.png; the bar pictures are
// loaded again on each call.
ComposedChart BuildScoreChart(float score, float avgScore) {
  const auto artwork = [](std::string_view name) { return ArtworkPath(ArtworkSet::ScoreReport, name); };
  return ComposeChart(artwork("score_graph.png"), "score_chart.png", [&](ChartGraphics& graphics) {
    graphics.DrawImage(LoadImageFile(artwork("score_graph_bar1.png")), ScoreBarRect(LearnerBarX, score, ChartBaseline));
    graphics.DrawImage(LoadImageFile(artwork("score_graph_bar2.png")),
                       ScoreBarRect(AverageBarX, avgScore, ChartBaseline));
  });
}

void DrawScoreSummary(PdfDocument& doc, HPDF_Page page, const JsonObject& testResult, HPDF_Font font) {
  // Narrowed before formatting, so the printed score is the exact value the bar is drawn from.
  const float score = static_cast<float>(GetDoubleField(testResult, "score"));
  const float avgScore = static_cast<float>(GetDoubleField(testResult, "avg_score"));
  // The score is shown in sky blue; the other two lines are black.
  DrawSummaryText(page, font, FormatFixed2(static_cast<double>(score)) + Cp949Text("점"), ScoreRowBottom,
                  Palette.ColorSkyBlue);
  DrawSummaryText(page, font, FormatInt(GetIntField(testResult, "exam_cnt")) + Cp949Text("문항"),
                  QuestionCountRowBottom, Palette.ColorBlack);
  // The answer rate is formatted straight from the double, with no narrowing.
  DrawSummaryText(page, font, FormatFixed2(GetDoubleField(testResult, "answer_rate")) + "%", AnswerRateRowBottom,
                  Palette.ColorBlack);
  // The chart's pixels are placed with their top-left corner at 34, 361 on this page.
  DrawPixelImage(doc, page, BuildScoreChart(score, avgScore).pixels, ChartLeft, ChartTop);
}

}  // namespace veltra
