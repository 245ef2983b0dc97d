/*
 * Computes the mean of chosen numeric fields over a JSON list and writes each mean as a
 * right-aligned figure with two decimals in a fixed column. The means go one per key, downward
 * from the column's first baseline. AverageColumnAt converts the column's grid position to page
 * points. The two public draws differ only in the key set they pass to the shared helper.
 */
#include "term_report/average_column.h"

#include <array>
#include <span>
#include <string_view>

#include "json/json_fields.h"
#include "json/number_format.h"
#include "pdfdraw/layout_grid.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/text_box.h"

namespace veltra {
namespace {

constexpr float AverageTextSize = 6.5f;
constexpr double AverageLeftPx = 2050.0;
constexpr double AverageRightPx = 2180.0;
constexpr double AverageLineStepPx = 56.0;

constexpr std::array<std::string_view, 6> StudyPatternKeys = {"study_pat", "pat_rate",  "dif1_rate",
                                                              "dif2_rate", "dif3_rate", "dif4_rate"};
constexpr std::array<std::string_view, 5> PatternKeys = {"pat_rate", "dif1_rate", "dif2_rate", "dif3_rate",
                                                         "dif4_rate"};

// Float running sums and a float division, as the figures beside the lists were
// designed to round.
void DrawAverages(HPDF_Page page, HPDF_Font font, const JsonArray& rows, std::span<const std::string_view> keys,
                  const AverageColumn& column) {
  // An empty list draws nothing, which also keeps the division below from dividing by a zero
  // count.
  if (rows.empty()) return;
  const float count = static_cast<float>(rows.size());
  const float lineStep = GridHeightToPoints(AverageLineStepPx);
  float baseline = column.firstBaseline;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    float sum = 0.0f;
    // Each addition is rounded back to float, so the running sum stays in single precision
    // although the fields are read as double.
    for (const auto& row : rows) sum = static_cast<float>(sum + GetDoubleField(row->object, keys[k]));
    // The first key sits on the first baseline and each later key one 56-grid-pixel step lower;
    // the sixth study key lands five steps down.
    if (k > 0) baseline -= lineStep;
    DrawTextBox(page, font, FormatFixed2(sum / count), AverageTextSize,
                HPDF_Rect{column.left, baseline, column.right, baseline}, Palette.ColorCharcoal, HPDF_TALIGN_RIGHT);
  }
}

}  // namespace

AverageColumn AverageColumnAt(double firstBaselinePx) {
  return AverageColumn{GridXToPoints(AverageLeftPx), GridYToPageY(firstBaselinePx), GridXToPoints(AverageRightPx)};
}

void DrawStudyPatternRates(HPDF_Page page, HPDF_Font font, const JsonArray& units, const AverageColumn& column) {
  DrawAverages(page, font, units, StudyPatternKeys, column);
}

void DrawPatternRates(HPDF_Page page, HPDF_Font font, const JsonArray& patterns, const AverageColumn& column) {
  DrawAverages(page, font, patterns, PatternKeys, column);
}

}  // namespace veltra
