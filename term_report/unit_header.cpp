/*
 * Draws the unit's bunit_name field as one left-aligned line of 8-point charcoal text in the unit
 * card, at fixed grid coordinates that are converted to page points.
 */
#include "term_report/unit_header.h"

#include "json/json_fields.h"
#include "pdfdraw/layout_grid.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/text_box.h"

namespace veltra {
namespace {

constexpr double NameLeftPx = 290.0;
constexpr double NameBaselinePx = 1240.0;
constexpr double NameRightPx = 865.0;
constexpr float NameTextSize = 8.0f;

}  // namespace

void DrawUnitHeader(HPDF_Page page, HPDF_Font font, const JsonObject& unitInfo) {
  // The box gets this one y as both its bottom and its top, so it has zero height and both edges
  // sit on the baseline.
  const float baseline = GridYToPageY(NameBaselinePx);
  DrawTextBox(page, font, GetTextField(unitInfo, "bunit_name"), NameTextSize,
              HPDF_Rect{GridXToPoints(NameLeftPx), baseline, GridXToPoints(NameRightPx), baseline},
              Palette.ColorCharcoal, HPDF_TALIGN_LEFT);
}

}  // namespace veltra
