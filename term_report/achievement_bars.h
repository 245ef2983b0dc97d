#pragma once
// A bulleted name and a thin achievement bar per unit (overall page) or per
// small unit (unit page).
#include <hpdf.h>

#include "json/json_value.h"
#include "pdfdraw/page_flow.h"
#include "term_report/section_scope.h"

namespace veltra {

// One row per element of `list`, with no limit on the number of rows: rows that would
// cross the flow's bottom limit go on over its continuation pages. The label is
// "unit_name" (Overall) or "sunit_name" (Unit) after a middle dot and a space.
void DrawUnitAchievementBars(PageFlow& flow, HPDF_Font font, const JsonArray& list, SectionScope scope);

}  // namespace veltra
