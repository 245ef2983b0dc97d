/*
 * Draws a first page's test result. The grade and two rates go down as text at fixed grid places.
 * A score chart is composed from artwork chosen by scope, with the achievement and average rates
 * as vertical bar pictures over a background, and placed on the page as one pixel image.
 */
#include "term_report/test_result_section.h"

#include "charts/chart_composition.h"
#include "charts/score_bar.h"
#include "json/json_fields.h"
#include "pdfdraw/image_file.h"
#include "pdfdraw/layout_grid.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/text_box.h"
#include "platform/c_locale.h"
#include "term_report/chart_artwork.h"

namespace veltra {
namespace {

constexpr const char* OneDecimal = "%.1f";

constexpr float GradeTextSize = 35.0f;
constexpr double GradeGridLeft = 330;
constexpr double GradeGridRight = 460;
constexpr double GradeGridBottom = 1750;

constexpr float RateTextSize = 18.0f;
constexpr double RatesGridBottom = 2010;
constexpr double StudyRateGridLeft = 320;
constexpr double StudyRateGridRight = 500;
constexpr double AchievementGridLeft = 680;
constexpr double AchievementGridRight = 860;

constexpr double ChartGridLeft = 580;
constexpr double ChartGridTop = 1490;

// Chart pixels: bars 23 wide standing on row 235, 2.35 pixels per percent.
constexpr int ScoreBarWidthPx = 23;
constexpr double BarBaselineRow = 235.0;
// A rate of 100 gives 235 px, exactly the baseline row, so a full bar reaches the chart's top row.
// A rate of 50 gives 117.5 px.
constexpr double BarPixelsPerPercent = 2.35;
constexpr int AchievementBarLeft = 110;
constexpr int AverageBarLeft = 195;

struct ScoreChartFiles {
  const char* background;
  const char* achievementBar;
  const char* averageBar;
  const char* output;
};
constexpr ScoreChartFiles OverallScoreChart{"score_graph.png", "score_bar1.png", "score_bar2.png", "score_chart.png"};
constexpr ScoreChartFiles UnitScoreChart{"unit_score_graph.png", "unit_score_bar1.png", "unit_score_bar2.png",
                                         "unit_score_chart.png"};

void DrawResultText(HPDF_Page page, HPDF_Font font, const NarrowText& text, float size, double gridLeft,
                    double gridRight, double gridBottom) {
  // Bottom and top are the same page y, so the text sits left-aligned on that one line.
  const float bottom = GridYToPageY(gridBottom);
  DrawTextBox(page, font, text, size, HPDF_Rect{GridXToPoints(gridLeft), bottom, GridXToPoints(gridRight), bottom},
              Palette.ColorBlack, HPDF_TALIGN_LEFT);
}

}  // namespace

PixelRect TermScoreBarRect(int x, float rate) {
  // The rate widens to double before scaling, so the float value is scaled without further
  // rounding.
  return VerticalBarRect(x, ScoreBarWidthPx, BarBaselineRow, static_cast<double>(rate) * BarPixelsPerPercent);
}

ComposedChart BuildTermScoreChart(SectionScope scope, float achievement, float average) {
  // Scope picks the whole file set, output name included, so overall and unit charts use different
  // output names.
  const ScoreChartFiles& files = IsOverallScope(scope) ? OverallScoreChart : UnitScoreChart;
  return ComposeChart(TermArtworkPath(files.background), files.output, [&](ChartGraphics& graphics) {
    graphics.DrawImage(LoadImageFile(TermArtworkPath(files.achievementBar)),
                       TermScoreBarRect(AchievementBarLeft, achievement));
    // The achievement bar stands at chart x 110 and the average bar at x 195, each 23 px wide.
    graphics.DrawImage(LoadImageFile(TermArtworkPath(files.averageBar)), TermScoreBarRect(AverageBarLeft, average));
  });
}

void DrawTestResult(PdfDocument& doc, HPDF_Page page, const JsonObject& testResult, HPDF_Font font, SectionScope scope) {
  // Narrowed to float once and used for both the printed figure and the bar, so the text and the
  // bar show the same value.
  const float achievement = static_cast<float>(GetDoubleField(testResult, "achieve_rate"));
  // The average appears only as a bar and is never printed.
  const float average = static_cast<float>(GetDoubleField(testResult, "avg_rate"));
  DrawResultText(page, font, GetTextField(testResult, "grade"), GradeTextSize, GradeGridLeft, GradeGridRight,
                 GradeGridBottom);
  // study_rate is printed straight from the double, without the float step the achievement rate
  // takes.
  DrawResultText(page, font, FormatInCLocale(OneDecimal, GetDoubleField(testResult, "study_rate")), RateTextSize,
                 StudyRateGridLeft, StudyRateGridRight, RatesGridBottom);
  DrawResultText(page, font, FormatInCLocale(OneDecimal, static_cast<double>(achievement)), RateTextSize,
                 AchievementGridLeft, AchievementGridRight, RatesGridBottom);
  const ComposedChart chart = BuildTermScoreChart(scope, achievement, average);
  // The composed pixels go onto the page at grid x 580, with the y taken from grid 1490.
  DrawPixelImage(doc, page, chart.pixels, GridXToPoints(ChartGridLeft), GridYToPageY(ChartGridTop));
}

}  // namespace veltra
