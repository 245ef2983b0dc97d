/*
 * Builds the score report of one test. It makes one A4 page with its background, draws the learner
 * header, the score summary and the difficulty ring, then the question-type section and the exam
 * table. These last two share one PageFlow, so the table continues on whatever page the list
 * ended. A logo follows under the table when there is room. The function returns the save path
 * without saving.
 */
#include "score_report/score_report.h"

#include <array>

#include "json/json_fields.h"
#include "paths/data_folders.h"
#include "pdfdraw/image_file.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/text_box.h"
#include "platform/font_files.h"
#include "pdf/pdf_fonts.h"
#include "score_report/difficulty_section.h"
#include "score_report/exam_result_table.h"
#include "score_report/score_pages.h"
#include "score_report/question_type_section.h"
#include "score_report/score_summary.h"

namespace veltra {
namespace {

// Passed through ResolveFontFile before the font is loaded.
constexpr const char* ScoreFontPath = "C:\\Windows\\Fonts\\NanumGothic.ttf";
constexpr const char* LogoFile = "logo.png";
// The leading slash joins the name to the folder that CreateReportOutputFolder returns.
constexpr const char* OutputFileName = "/score_report.pdf";

// The learner header and the logo: page positions in points, y up from the bottom edge.
constexpr float HeaderTextSize = 10.5f;
constexpr float HeaderLeft = 96.0f;
constexpr float HeaderRight = 196.0f;
// A userInfo field and the bottom of its text line; the rows stand 17 points apart.
struct HeaderRow {
  const char* key;
  float bottom;
};
constexpr std::array HeaderRows = {
    HeaderRow{"user_name", 566.0f},
    HeaderRow{"user_grade", 549.0f},
    HeaderRow{"course_name", 532.0f},
    HeaderRow{"apply_date", 515.0f},
};

// The logo hangs 200 points below the table, and only when that leaves it some room.
constexpr float LogoLeft = 343.0f;
constexpr float LogoDropBelowTable = 200.0f;
// For example, a table bottom of 300 puts the logo at 100; at 80 or below no logo is drawn.
constexpr float LowestTableBottomWithLogo = 80.0f;

}  // namespace

void DrawLearnerHeader(HPDF_Page page, HPDF_Font font, const JsonObject& userInfo) {
  for (const HeaderRow& row : HeaderRows) {
    // Every row's text starts at 96 points and is aligned left.
    const HPDF_Rect box{HeaderLeft, row.bottom, HeaderRight, row.bottom};
    DrawTextBox(page, font, GetTextField(userInfo, row.key), HeaderTextSize, box, Palette.ColorBlack,
                HPDF_TALIGN_LEFT);
  }
}

std::string BuildScoreReport(PdfDocument& doc, const JsonObject& request) {
  const HPDF_Page page = AddA4Page(doc);
  DrawScoreBackground(doc, page);
  const HPDF_Font font = LoadKoreanFont(doc, ResolveFontFile(ScoreFontPath));
  DrawLearnerHeader(page, font, GetObjectField(request, "user_info"));
  DrawScoreSummary(doc, page, GetObjectField(request, "test_result"), font);
  DrawDifficultySection(page, GetObjectField(request, "diff_info"));
  // Made once, so the table's start and page come from where the list left off.
  PageFlow flow = ScorePageFlow(doc, page);
  const float labelsBottom = DrawQuestionTypeSection(doc, flow, GetArrayField(request, "pat_list"), font);
  // labelsBottom becomes the table's yStart, and its title drops 115 points below it.
  const float tableBottom = DrawExamResultTable(doc, flow, GetArrayField(request, "exam_list"), font, labelsBottom);
  if (tableBottom > LowestTableBottomWithLogo) {
    // flow.page is the page the table ended on, which may be a continuation page.
    DrawImageFile(doc, flow.page, ArtworkPath(ArtworkSet::ScoreReport, LogoFile), LogoLeft,
                  tableBottom - LogoDropBelowTable);
  }
  doc.ThrowIfFailed();
  return CreateReportOutputFolder() + OutputFileName;
}

}  // namespace veltra
