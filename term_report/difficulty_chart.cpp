/*
 * Shows each difficulty level's rate twice. Thin PDF bars are filled by FillRateBar in rows
 * stacked down the page, and a composed chart holds vertical picture bars in four slots. Both read
 * "dif_rate" through DifficultyRate. The scope chooses only the PDF bar colour and the chart's bar
 * picture. Levels past the fourth are reported on standard error for the PDF rows and silently
 * left out of the chart.
 */
#include "term_report/difficulty_chart.h"

#include <algorithm>
#include <cstdio>

#include "charts/chart_composition.h"
#include "charts/score_bar.h"
#include "json/json_fields.h"
#include "pdfdraw/image_file.h"
#include "pdfdraw/layout_grid.h"
#include "pdfdraw/palette.h"
#include "term_report/chart_artwork.h"
#include "term_report/rate_bar.h"

namespace veltra {
namespace {

// PDF bars, in grid pixels: row 0 from y 2282 to 2300 on a track from x 530 to 875;
// each further row 53 lower and 18 thick.
constexpr double BarsGridLeft = 530;
constexpr double BarsGridRight = 875;
constexpr double FirstBarGridTop = 2282;
constexpr double FirstBarGridBottom = 2300;
constexpr double BarRowPitchPx = 53;
constexpr double BarThicknessPx = 18;

// Chart pixels.
constexpr const char* ChartBackground = "dif_graph.png";
constexpr const char* OverallBar = "dif_bar.png";
constexpr const char* UnitBar = "unit_dif_bar.png";
constexpr const char* ChartOutput = "dif_chart.png";
constexpr int FirstChartBarLeft = 230;
constexpr int ChartBarSpacing = 235;
constexpr int ChartBarWidth = 30;
constexpr double ChartBarPixelsPerPercent = 2.63;
constexpr double ChartBarRange = 263.0;
constexpr double ChartBarRangeTop = 114.0;

constexpr double ChartGridLeft = 1100;
constexpr double ChartGridTop = 1380;

float DifficultyRate(const JsonValue& element) { return static_cast<float>(GetDoubleField(element.object, "dif_rate")); }

}  // namespace

DifficultySlots ReadDifficultySlots(const JsonArray& diffList) {
  DifficultySlots slots{};
  // A shorter list leaves its trailing slots at 0; a longer one is cut at four.
  const std::size_t filled = std::min(diffList.size(), DifficultyChartSlots);
  for (std::size_t i = 0; i < filled; ++i) slots[i] = DifficultyRate(*diffList[i]);
  return slots;
}

PixelRect DifficultyBarRect(std::size_t slot, float rate) {
  // Slot 2 at rate 50 starts at x 230 + 235 x 2 = 700 and rises 131.5 pixels from the base at 114
  // + 263 = 377.
  return VerticalBarRect(FirstChartBarLeft + ChartBarSpacing * static_cast<int>(slot), ChartBarWidth,
                         ChartBarRangeTop + ChartBarRange, static_cast<double>(rate) * ChartBarPixelsPerPercent);
}

void DrawDifficultyBars(HPDF_Page page, SectionScope scope, const JsonArray& diffList) {
  const HPDF_RGBColor colour = IsOverallScope(scope) ? Palette.ColorBrightBlue : Palette.ColorOrange;
  const float left = GridXToPoints(BarsGridLeft);
  // Row 0 spans grid y 2282 to 2300, and its track runs 875 - 530 grid pixels wide, converted to
  // points.
  RateBarRow row{left, GridYToPageY(FirstBarGridBottom), GridYToPageY(FirstBarGridTop),
                 GridXToPoints(BarsGridRight) - left};
  const float rowPitch = GridHeightToPoints(BarRowPitchPx);
  const float thickness = GridHeightToPoints(BarThicknessPx);
  for (std::size_t i = 0; i < diffList.size(); ++i) {
    // The artwork names four levels; a row below them would run over its scale.
    if (i >= DifficultyChartSlots) {
      // Levels are numbered from 1 in the message.
      std::fprintf(stderr, "difficulty level %zu left out: the page names %zu\n", i + 1, DifficultyChartSlots);
      continue;
    }
    // Each later row moves its top 53 grid pixels down and takes its bottom 18 below that top, so
    // row i's top is 53 x i grid pixels below row 0's.
    if (i > 0) {
      row.top = row.top - rowPitch;
      row.bottom = row.top - thickness;
    }
    FillRateBar(page, row, DifficultyRate(*diffList[i]), colour);
  }
}

void DrawDifficultyChart(PdfDocument& doc, HPDF_Page page, const JsonArray& diffList, SectionScope scope) {
  const DifficultySlots slots = ReadDifficultySlots(diffList);
  // Only filled slots get a picture, so a list of two draws two bars and leaves the other slots
  // empty rather than drawing zero-height bars.
  const std::size_t bars = std::min(diffList.size(), DifficultyChartSlots);
  const char* barFile = IsOverallScope(scope) ? OverallBar : UnitBar;
  const ComposedChart chart = ComposeChart(TermArtworkPath(ChartBackground), ChartOutput, [&](ChartGraphics& graphics) {
    const std::optional<ChartImage> bar = LoadImageFile(TermArtworkPath(barFile));
    for (std::size_t i = 0; i < bars; ++i) graphics.DrawImage(bar, DifficultyBarRect(i, slots[i]));
  });
  // The composed chart's top-left corner goes at grid (1100, 1380).
  DrawPixelImage(doc, page, chart.pixels, GridXToPoints(ChartGridLeft), GridYToPageY(ChartGridTop));
}

}  // namespace veltra
