#include "score_report/question_type_section.h"

#include "charts/chart_composition.h"
#include "charts/chart_font.h"
#include "charts/chart_image.h"
#include "charts/score_bar.h"
#include "json/json_fields.h"
#include "paths/data_folders.h"
#include "pdfdraw/image_file.h"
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

// Chart pixels: one group of two bars and a letter per entry.
constexpr int FirstGroupX = 158;
constexpr int GroupSpacing = 140;
constexpr int LearnerBarOffset = -20;
constexpr int AverageBarOffset = 13;
constexpr int ChartBaseline = 363;
constexpr float LetterTop = 370.0f;
constexpr float LetterSize = 15.0f;
constexpr ArgbColor LetterColour = ArgbColor::FromArgb(0xFF89898B);
// The chart's top-left corner on the page, in points.
constexpr float ChartLeft = 260.0f;
constexpr float ChartTop = 740.0f;

}  // namespace

ComposedChart BuildQuestionTypeChart(const JsonArray& patList) {
  const auto artwork = [](std::string_view name) { return ArtworkPath(ArtworkSet::ScoreReport, name); };
  return ComposeChart(artwork("pat_score_graph.png"), "pat_score_chart.png", [&](ChartGraphics& graphics) {
    const std::optional<ChartImage> learnerBar = LoadImageFile(artwork("score_graph_bar1.png"));
    const std::optional<ChartImage> averageBar = LoadImageFile(artwork("score_graph_bar2.png"));
    const ChartFont font = CreateChartFont(LetterSize);
    for (std::size_t i = 0; i < patList.size(); ++i) {
      const JsonObject& entry = patList[i]->object;
      const int x = FirstGroupX + GroupSpacing * static_cast<int>(i);
      const float myScore = static_cast<float>(GetDoubleField(entry, "my_score"));
      const float avgScore = static_cast<float>(GetDoubleField(entry, "avg_score"));
      const char letter = QuestionTypeLetter(i);
      std::u16string wideLetter;
      WidenCp949(std::string_view(&letter, 1), wideLetter);
      graphics.DrawText(wideLetter, font, LetterColour, PointF{static_cast<float>(x), LetterTop});
      graphics.DrawImage(learnerBar, ScoreBarRect(x + LearnerBarOffset, myScore, ChartBaseline));
      graphics.DrawImage(averageBar, ScoreBarRect(x + AverageBarOffset, avgScore, ChartBaseline));
    }
  });
}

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

float DrawQuestionTypeSection(PdfDocument& doc, HPDF_Page page, const JsonArray& patList, HPDF_Font font) {
  DrawPixelImage(doc, page, BuildQuestionTypeChart(patList).pixels, ChartLeft, ChartTop);
  HPDF_Rect box = FirstLabelRowAbove;
  for (std::size_t i = 0; i < patList.size(); ++i) {
    box.bottom -= LabelRowHeight;
    box.top -= LabelRowHeight;
    DrawQuestionTypeLabel(page, font, patList[i]->object, box, i);
  }
  return box.bottom;
}

}  // namespace veltra
