/*
 * Builds the term report. It loads one font and opens an outline root, then makes a first and a
 * second page for the overall data and for each unit. Each page gets an outline entry pointing at
 * its top and a numbered background. First-page sections sit at fixed places, and the two foot
 * lists share continuation pages that FootContinuation makes lazily. Second-page lists pass a flow
 * y from call to call and spill onto continuation pages from ContinuationAdder. Pages and entries
 * follow call order, so a first page's continuations come before its second page.
 */
#include "term_report/term_report.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "json/json_fields.h"
#include "paths/data_folders.h"
#include "pdf/pdf_images.h"
#include "pdfdraw/image_file.h"
#include "pdfdraw/layout_grid.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/text_box.h"
#include "platform/c_locale.h"
#include "platform/file_system.h"
#include "platform/font_files.h"
#include "pdf/pdf_fonts.h"
#include "term_report/achievement_bars.h"
#include "term_report/list_table.h"
#include "term_report/behaviour_section.h"
#include "term_report/course_progress.h"
#include "term_report/difficulty_chart.h"
#include "term_report/mentor_boxes.h"
#include "term_report/pattern_tables.h"
#include "term_report/test_result_section.h"
#include "term_report/unit_header.h"
#include "term_report/unit_study_counts.h"
#include "term_report/unit_tables.h"

namespace veltra {
namespace {

constexpr const char* TermFontPath = "C:\\Windows\\Fonts\\H2GTRM.TTF";
constexpr const char* OutputFileName = "/term_report.pdf";
constexpr const char* OutlineRootTitle = "종합보고서";
constexpr const char* OverallPageTitle = "종합분석1-%d";
// Titles are formatted in the C locale and then converted with Cp949Text. Unit index 0's second
// page, for example, is formatted with 1 and 2.
constexpr const char* UnitPageTitle = "단원분석%zu-%d";
constexpr const char* OverallBackground = "term_back";
constexpr const char* UnitBackground = "unit_back";
constexpr float OutlineZoom = 1.0f;
// The lists of the second pages flow down from below the title band (grid y).
constexpr float SecondPageFlowStart = 500.0f;
// Nothing flows below this grid y; continuation pages start their flow where the
// second pages do.
constexpr double FlowBottomLimitPx = 3480.0;
// Appended to the owner page's title for each continuation page, so all of one page's
// continuations share a single title.
constexpr const char* ContinuationTitleSuffix = " (계속)";

// Also the number of the page's background: continuation pages of a second page have a
// plain one, those of a first page one with the headings of the lists at its foot.
enum PageOfPair { FirstPage = 1, SecondPage = 2, ContinuationPage = 3, FootContinuationPage = 4 };

constexpr float LearnerHeaderTextSize = 9.5f;
struct LearnerHeaderField {
  const char* key;
  double gridLeft;
  double gridRight;
  double gridBottom;
};
// Each field's box has zero height at gridBottom, so gridBottom sets the line the text stands on.
// The name and grade share one horizontal span, and the course and date share another.
constexpr std::array LearnerHeaderFields = {
    LearnerHeaderField{"user_name", 710, 1000, 895},
    LearnerHeaderField{"user_grade", 710, 1000, 970},
    LearnerHeaderField{"course_name", 435, 850, 1085},
    LearnerHeaderField{"apply_date", 435, 850, 1150},
};

// Adds an A4 page with its outline entry under `root` (showing the top of the page at
// 100 %) and its background.
HPDF_Page AddTermPage(PdfDocument& doc, HPDF_Outline root, HPDF_Encoder encoder, const NarrowText& title,
                      const char* backgroundBaseName, PageOfPair number) {
  // Outline entries follow page creation, because each entry is created under root as its page is
  // added.
  const HPDF_Page page = AddA4Page(doc);
  const HPDF_Outline entry = HPDF_CreateOutline(doc.get(), root, title.c_str(), encoder);
  const HPDF_Destination destination = HPDF_Page_CreateDestination(page);
  // The destination shows the left edge and the top of the page, where y equals the page height
  // because PDF y runs up, at zoom OutlineZoom.
  HPDF_Destination_SetXYZ(destination, 0, HPDF_Page_GetHeight(page), OutlineZoom);
  HPDF_Outline_SetDestination(entry, destination);
  // Errors from the outline calls surface here, before the background is drawn.
  doc.ThrowIfFailed();
  DrawTermBackground(doc, page, backgroundBaseName, number);
  return page;
}

// Adds a continuation page of the page titled `title`, with an outline entry after the
// page's own.
std::function<HPDF_Page()> ContinuationAdder(PdfDocument& doc, HPDF_Outline root, HPDF_Encoder encoder,
                                             const NarrowText& title, const char* backgroundBaseName,
                                             PageOfPair background) {
  // doc is captured by reference, so it must outlive the returned function. title is captured by
  // value. Each call adds one more page.
  return [&doc, root, encoder, title, backgroundBaseName, background] {
    return AddTermPage(doc, root, encoder, title + Cp949Text(ContinuationTitleSuffix), backgroundBaseName, background);
  };
}

// The flow of a second page: its lists go on over continuation pages right after it.
PageFlow SecondPageFlow(PdfDocument& doc, HPDF_Outline root, HPDF_Encoder encoder, const NarrowText& title,
                        const char* backgroundBaseName, HPDF_Page page) {
  // The limit and the restart top are in page points. Rows stop above grid y 3480, and
  // continuation pages start their flow at grid y 500, as the second page does.
  return PageFlow{page, GridYToPageY(FlowBottomLimitPx), FlowYToPageY(SecondPageFlowStart),
                  ContinuationAdder(doc, root, encoder, title, backgroundBaseName, ContinuationPage)};
}

// The continuation pages of a first page, which the two lists at its foot share: the
// n-th page turn of either lands on the n-th continuation page, made when first needed.
class FootContinuation {
 public:
  FootContinuation(HPDF_Page first, std::function<HPDF_Page()> addPage)
      : first_(first), addPage_(std::move(addPage)) {}
  // Its flows point back at it.
  FootContinuation(const FootContinuation&) = delete;
  FootContinuation& operator=(const FootContinuation&) = delete;

  PageFlow Flow() {
    // Each Flow gets its own turn counter, shared only by copies of that PageFlow. The achievement
    // bars and the unit list both count from 0, so their first turns land on the same continuation
    // page.
    auto turns = std::make_shared<std::size_t>(0);
    // The lambda keeps this, so the FootContinuation must outlive every flow it hands out.
    return PageFlow{first_, GridYToPageY(FlowBottomLimitPx), 0.0f, [this, turns] { return PageAt((*turns)++); }};
  }

 private:
  HPDF_Page PageAt(std::size_t turn) {
    while (pages_.size() <= turn) pages_.push_back(addPage_());
    return pages_[turn];
  }

  HPDF_Page first_;
  std::function<HPDF_Page()> addPage_;
  std::vector<HPDF_Page> pages_;
};

}  // namespace

void DrawTermBackground(PdfDocument& doc, HPDF_Page page, const std::string& baseName, int number) {
  // Base "unit_back" with number 2, for example, reads unit_back2.png. The number is formatted
  // through FormatInCLocale.
  const std::string path = ArtworkPath(ArtworkSet::TermReport, baseName + FormatInCLocale("%d", number) + ".png");
  // A missing file leaves the page without a background and reports nothing.
  if (!PathExists(path)) return;
  const HPDF_Image image = LoadImageByName(doc, path);
  // Stretched from the origin over the page's full width and height, whatever the image's
  // proportions.
  HPDF_Page_DrawImage(page, image, 0, 0, HPDF_Page_GetWidth(page), HPDF_Page_GetHeight(page));
}

void DrawTermLearnerHeader(HPDF_Page page, HPDF_Font font, const JsonObject& userInfo) {
  for (const LearnerHeaderField& field : LearnerHeaderFields) {
    // Left and right come from grid x, while bottom and top are both gridBottom, which gives a
    // zero-height box on that line.
    const HPDF_Rect box{GridXToPoints(field.gridLeft), GridYToPageY(field.gridBottom), GridXToPoints(field.gridRight),
                        GridYToPageY(field.gridBottom)};
    DrawTextBox(page, font, GetTextField(userInfo, field.key), LearnerHeaderTextSize, box, Palette.ColorBlack,
                HPDF_TALIGN_LEFT);
  }
}

void DrawOverallAnalysis(PdfDocument& doc, HPDF_Outline root, const JsonObject& overallInfo, HPDF_Font font,
                         HPDF_Encoder encoder) {
  const NarrowText firstTitle = Cp949Text(FormatInCLocale(OverallPageTitle, FirstPage));
  const HPDF_Page first = AddTermPage(doc, root, encoder, firstTitle, OverallBackground, FirstPage);
  // Made before any drawing, so both foot flows below share its pages.
  FootContinuation foot(first,
                        ContinuationAdder(doc, root, encoder, firstTitle, OverallBackground, FootContinuationPage));
  DrawTermLearnerHeader(first, font, GetObjectField(overallInfo, "user_info"));
  DrawTestResult(doc, first, GetObjectField(overallInfo, "test_result"), font, SectionScope::Overall);
  DrawDifficultyBars(first, SectionScope::Overall, GetArrayField(overallInfo, "diff_list"));
  // The achievement bars take their flow first. Any continuation pages their turns make are then
  // reused by the unit list's turns.
  PageFlow achievementFlow = foot.Flow();
  DrawUnitAchievementBars(achievementFlow, font, GetArrayField(overallInfo, "unit_list"), SectionScope::Overall);
  DrawCourseProgress(doc, first, GetObjectField(overallInfo, "course_info"));
  DrawDifficultyChart(doc, first, GetArrayField(overallInfo, "diff_list"), SectionScope::Overall);
  DrawBehaviourAreas(doc, first, GetArrayField(overallInfo, "beh_area_list"), font, SectionScope::Overall);
  PageFlow tableFlow = foot.Flow();
  // unit_list feeds both the achievement bars and this table.
  DrawUnitListTable(tableFlow, font, GetArrayField(overallInfo, "unit_list"));
  // Checks the whole first page's calls before the second page is added.
  doc.ThrowIfFailed();

  const NarrowText secondTitle = Cp949Text(FormatInCLocale(OverallPageTitle, SecondPage));
  const HPDF_Page second = AddTermPage(doc, root, encoder, secondTitle, OverallBackground, SecondPage);
  PageFlow flow = SecondPageFlow(doc, root, encoder, secondTitle, OverallBackground, second);
  // Each list takes the flow y the previous one returned, so they stack in this order down the
  // page and over its continuation pages. The first list starts at SecondPageFlowStart.
  float flowY = DrawGoodUnitList(doc, flow, font, GetArrayField(overallInfo, "good_unit_list"), SecondPageFlowStart);
  flowY = DrawBadUnitList(doc, flow, font, GetArrayField(overallInfo, "bad_unit_list"), flowY);
  flowY = DrawUnitStudyCounts(doc, flow, font, GetArrayField(overallInfo, "unit_study_cnt"), flowY);
  // The returned y is dropped because the mentor box is the flow's last item.
  DrawOverallMentorBox(doc, flow, font, GetObjectField(overallInfo, "overall_mento"), flowY);
  doc.ThrowIfFailed();
}

void DrawUnitAnalysis(PdfDocument& doc, HPDF_Outline root, const JsonObject& unit, HPDF_Font font, HPDF_Encoder encoder,
                      std::size_t unitIndex) {
  // unitIndex 0 appears as unit 1 in the titles.
  const std::size_t unitNumber = unitIndex + 1;
  const NarrowText firstTitle = Cp949Text(FormatInCLocale(UnitPageTitle, unitNumber, FirstPage));
  const HPDF_Page first = AddTermPage(doc, root, encoder, firstTitle, UnitBackground, FirstPage);
  FootContinuation foot(first, ContinuationAdder(doc, root, encoder, firstTitle, UnitBackground, FootContinuationPage));
  DrawUnitHeader(first, font, GetObjectField(unit, "bunit_info"));
  DrawTestResult(doc, first, GetObjectField(unit, "test_result"), font, SectionScope::Unit);
  DrawDifficultyBars(first, SectionScope::Unit, GetArrayField(unit, "diff_list"));
  PageFlow achievementFlow = foot.Flow();
  DrawUnitAchievementBars(achievementFlow, font, GetArrayField(unit, "sunit_list"), SectionScope::Unit);
  // Drawn at its fixed place on the first page, not through a flow.
  DrawUnitMentorBox(first, font, GetObjectField(unit, "bunit_info"));
  DrawDifficultyChart(doc, first, GetArrayField(unit, "diff_list"), SectionScope::Unit);
  DrawBehaviourAreas(doc, first, GetArrayField(unit, "beh_area_list"), font, SectionScope::Unit);
  PageFlow tableFlow = foot.Flow();
  DrawSmallUnitListTable(tableFlow, font, GetArrayField(unit, "sunit_list"));
  doc.ThrowIfFailed();
  const NarrowText secondTitle = Cp949Text(FormatInCLocale(UnitPageTitle, unitNumber, SecondPage));
  const HPDF_Page second = AddTermPage(doc, root, encoder, secondTitle, UnitBackground, SecondPage);
  PageFlow flow = SecondPageFlow(doc, root, encoder, secondTitle, UnitBackground, second);
  float flowY = DrawGoodPatternList(doc, flow, font, GetArrayField(unit, "good_pat_list"), SecondPageFlowStart);
  flowY = DrawBadPatternList(doc, flow, font, GetArrayField(unit, "bad_pat_list"), flowY);
  // The question-type list ends the flow, so its returned y is dropped.
  DrawPatternListTable(doc, flow, font, GetArrayField(unit, "pat_list"), flowY);
  doc.ThrowIfFailed();
}

std::string BuildTermReport(PdfDocument& doc, const JsonObject& request) {
  const HPDF_Font font = LoadKoreanFont(doc, ResolveFontFile(TermFontPath));
  HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
  // Asks the viewer to open the document with its outline panel shown.
  HPDF_SetPageMode(doc.get(), HPDF_PAGE_MODE_USE_OUTLINE);
  const HPDF_Encoder encoder = HPDF_GetEncoder(doc.get(), KoreanTextEncoder);
  const HPDF_Outline root = HPDF_CreateOutline(doc.get(), nullptr, Cp949Text(OutlineRootTitle).c_str(), encoder);
  // The root is opened so its page entries show without expanding it.
  HPDF_Outline_SetOpened(root, HPDF_TRUE);
  doc.ThrowIfFailed();

  DrawOverallAnalysis(doc, root, GetObjectField(request, "overall_info"), font, encoder);
  const JsonArray& units = GetArrayField(request, "unit_list");
  // Units are drawn in array order, each given its index. An empty unit_list yields only the
  // overall pages.
  for (std::size_t k = 0; k < units.size(); ++k) DrawUnitAnalysis(doc, root, units[k]->object, font, encoder, k);
  return CreateReportOutputFolder() + OutputFileName;
}

}  // namespace veltra
