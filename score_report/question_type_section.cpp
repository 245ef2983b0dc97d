#include "score_report/question_type_section.h"

#include "json/json_fields.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/text_box.h"

namespace veltra {
namespace {

constexpr float LabelTextSize = 6.0f;
constexpr HPDF_Rect FirstLabelRowAbove{440.0f, 720.0f, 563.0f, 732.0f};
constexpr float LabelRowHeight = 12.0f;
constexpr float UnderlineLength = 123.0f;
// Width 0 is the thinnest line the viewer can show.
constexpr float HairlineWidth = 0.0f;
constexpr const char* LetterNameSeparator = "  ";

}  // namespace

char QuestionTypeLetter(std::size_t index) { return static_cast<char>('A' + index); }

void DrawQuestionTypeLabel(HPDF_Page page, HPDF_Font font, const JsonObject& entry, const HPDF_Rect& box,
                           std::size_t index) {
  const NarrowText text = QuestionTypeLetter(index) + std::string(LetterNameSeparator) + GetTextField(entry, "pat_name");
  DrawTextBox(page, font, text, LabelTextSize, box, Palette.ColorBlack, HPDF_TALIGN_LEFT);
  HPDF_Page_SetLineWidth(page, HairlineWidth);
  HPDF_Page_SetRGBStroke(page, Palette.ColorIceAlt.r, Palette.ColorIceAlt.g, Palette.ColorIceAlt.b);
  HPDF_Page_MoveTo(page, box.left, box.bottom);
  HPDF_Page_LineTo(page, box.left + UnderlineLength, box.bottom);
  HPDF_Page_Stroke(page);
}

float DrawQuestionTypeSection(HPDF_Doc, HPDF_Page page, const JsonArray& patList, HPDF_Font font) {
  HPDF_Rect box = FirstLabelRowAbove;
  for (std::size_t i = 0; i < patList.size(); ++i) {
    box.bottom -= LabelRowHeight;
    box.top -= LabelRowHeight;
    DrawQuestionTypeLabel(page, font, patList[i]->object, box, i);
  }
  return box.bottom;
}

}  // namespace veltra
