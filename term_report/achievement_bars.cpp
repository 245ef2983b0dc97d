/*
 * Draws one achievement-rate bar and one bulleted name label per entry of `list`, in rows 55 grid
 * pixels apart going down the page. Grid positions are turned into page points by GridXToPoints
 * and GridYToPageY. `scope` picks the bar colour and the JSON key of the name. When a label would
 * fall below the flow's limit, drawing moves to a new page and starts again from the first row's
 * positions raised by FootContinuationRisePx.
 */
#include "term_report/achievement_bars.h"

#include "json/json_fields.h"
#include "pdfdraw/layout_grid.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/text_box.h"
#include "term_report/chart_artwork.h"
#include "term_report/foot_continuation.h"
#include "term_report/rate_bar.h"

namespace veltra {
namespace {

// A middle dot (code page 949 bytes A1 A4) and a space before the name.
constexpr const char* LabelBullet = "\xA1\xA4 ";
constexpr const char* OverallNameKey = "unit_name";
// The overall scope reads "unit_name"; every other scope reads "sunit_name".
constexpr const char* UnitNameKey = "sunit_name";

constexpr float LabelTextSize = 8.5f;
constexpr double LabelGridLeft = 290;
constexpr double LabelGridRight = 520;
constexpr double FirstLabelGridBottom = 2810;

constexpr double TrackGridLeft = 530;
constexpr double TrackGridRight = 875;
constexpr double FirstTrackGridTop = 2775;
// The first track is 18 grid pixels tall, from 2775 to 2793, the same as BarThicknessPx.
constexpr double FirstTrackGridBottom = 2793;
constexpr double RowPitchPx = 55;
// The glyphs' middle is taken as 0.6 times the size above the label bottom: 5.1 points at 8.5.
constexpr float LabelGlyphMiddlePerPoint = 0.6f;
constexpr float Half = 0.5f;
constexpr double BarThicknessPx = 18;

}  // namespace

void DrawUnitAchievementBars(PageFlow& flow, HPDF_Font font, const JsonArray& list, SectionScope scope) {
  const bool overall = IsOverallScope(scope);
  const HPDF_RGBColor colour = overall ? Palette.ColorBrightBlue : Palette.ColorOrange;
  const char* nameKey = overall ? OverallNameKey : UnitNameKey;
  const float trackLeft = GridXToPoints(TrackGridLeft);
  RateBarRow track{trackLeft, GridYToPageY(FirstTrackGridBottom), GridYToPageY(FirstTrackGridTop),
                   GridXToPoints(TrackGridRight) - trackLeft};
  HPDF_Rect label{GridXToPoints(LabelGridLeft), GridYToPageY(FirstLabelGridBottom), GridXToPoints(LabelGridRight),
                  0.0f};
  const float rowPitch = GridHeightToPoints(RowPitchPx);
  const float barThickness = GridHeightToPoints(BarThicknessPx);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonObject& element = list[i]->object;
    // Later rows step down one pitch, and the bottom is recomputed from the top, so every bar
    // keeps an 18-pixel thickness.
    if (i > 0) {
      track.top = track.top - rowPitch;
      label.bottom = label.bottom - rowPitch;
      track.bottom = track.top - barThickness;
    }
    // Only the label bottom is tested, after stepping, so the whole row moves when its label would
    // cross the limit.
    if (label.bottom < flow.bottomLimit) {
      // The returned top is not used; rows restart from fixed grid positions instead, and later
      // rows step down from these.
      flow.NextPage();
      track.bottom = GridYToPageY(FirstTrackGridBottom - FootContinuationRisePx);
      track.top = GridYToPageY(FirstTrackGridTop - FootContinuationRisePx);
      label.bottom = GridYToPageY(FirstLabelGridBottom - FootContinuationRisePx);
    }
    const HPDF_Page page = flow.page;
    // The rate is narrowed to float and fills the track in the scope's colour.
    FillRateBar(page, track, static_cast<float>(GetDoubleField(element, "achieve_rate")), colour);
    // The band a wrapped name may fill: one row pitch around the single line's glyphs.
    const float bandMiddle = label.bottom + LabelTextSize * LabelGlyphMiddlePerPoint;
    // The band is one row pitch centred on bandMiddle: a label bottom of 100 gives a middle of
    // 105.1 and a band of 105.1 ± half the pitch.
    DrawTextInBand(page, font, LabelBullet + GetTextField(element, nameKey), LabelTextSize, label,
                   bandMiddle - rowPitch * Half, bandMiddle + rowPitch * Half, Palette.ColorDarkGrey, HPDF_TALIGN_LEFT);
  }
}

}  // namespace veltra
