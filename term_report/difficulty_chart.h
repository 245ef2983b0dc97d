#pragma once
// The rate of every difficulty level as thin PDF bars and as a bar chart.
#include <hpdf.h>

#include <array>

#include "charts/chart_geometry.h"
#include "json/json_value.h"
#include "term_report/section_scope.h"
#include "pdf/pdf_document.h"

namespace veltra {

// One row per element of `diffList`, with no limit on the number of rows.
void DrawDifficultyBars(HPDF_Page page, SectionScope scope, const JsonArray& diffList);

// Composes dif_chart.png with a bar per slot and places it. The chart has four slots:
// the first four elements fill them and further elements are left out of the chart.
void DrawDifficultyChart(PdfDocument& doc, HPDF_Page page, const JsonArray& diffList, SectionScope scope);

inline constexpr std::size_t DifficultyChartSlots = 4;
using DifficultySlots = std::array<float, DifficultyChartSlots>;
// The "dif_rate" of the first four elements; slots without an element stay 0.
DifficultySlots ReadDifficultySlots(const JsonArray& diffList);

// The bar of slot `slot` for `rate` percent: x 230 + 235 x slot, width 30,
// height trunc(rate x 2.63), top trunc(263 - rate x 2.63 + 114), on pixel row 377.
PixelRect DifficultyBarRect(std::size_t slot, float rate);

}  // namespace veltra
