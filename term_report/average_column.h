#pragma once
// The narrow columns of averages beside the best and worst lists.
#include <hpdf.h>

#include "json/json_value.h"

namespace veltra {

// Right-aligned figures stacked down from the first baseline; in points.
struct AverageColumn {
  float left;
  float firstBaseline;
  float right;
};

// The column at the right of the second pages whose first baseline lies at grid y
// `firstBaselinePx`.
AverageColumn AverageColumnAt(double firstBaselinePx);

// Means of "study_pat", "pat_rate" and the four difficulty rates over a unit list.
void DrawStudyPatternRates(HPDF_Page page, HPDF_Font font, const JsonArray& units, const AverageColumn& column);
// Means of "pat_rate" and the four difficulty rates over a question-type list.
void DrawPatternRates(HPDF_Page page, HPDF_Font font, const JsonArray& patterns, const AverageColumn& column);

}  // namespace veltra
