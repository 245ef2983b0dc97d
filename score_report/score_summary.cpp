#include "score_report/score_summary.h"

#include "json/json_fields.h"
#include "json/number_format.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/text_box.h"
#include "platform/c_locale.h"

namespace veltra {
namespace {

constexpr float SummaryTextSize = 10.5f;
constexpr float SummaryLeft = 96.0f;
constexpr float SummaryRight = 196.0f;
constexpr float ScoreRowBottom = 416.0f;
constexpr float QuestionCountRowBottom = 399.0f;
constexpr float AnswerRateRowBottom = 382.0f;

void DrawSummaryText(HPDF_Page page, HPDF_Font font, const NarrowText& text, float bottom, HPDF_RGBColor colour) {
  DrawTextBox(page, font, text, SummaryTextSize, HPDF_Rect{SummaryLeft, bottom, SummaryRight, 0}, colour,
              HPDF_TALIGN_LEFT);
}

}  // namespace

void DrawScoreSummary(HPDF_Doc, HPDF_Page page, const JsonObject& testResult, HPDF_Font font) {
  const float score = static_cast<float>(GetDoubleField(testResult, "score"));
  DrawSummaryText(page, font, FormatFixed2(static_cast<double>(score)) + Cp949Text("점"), ScoreRowBottom,
                  Palette.ColorSkyBlue);
  DrawSummaryText(page, font, FormatInt(GetIntField(testResult, "exam_cnt")) + Cp949Text("문항"),
                  QuestionCountRowBottom, Palette.ColorBlack);
  DrawSummaryText(page, font, FormatFixed2(GetDoubleField(testResult, "answer_rate")) + "%", AnswerRateRowBottom,
                  Palette.ColorBlack);
}

}  // namespace veltra
