/*
 * Runs whole report jobs on CP949 requests and reads the saved PDF back. The tests check that text
 * and images land where expected, that each PDF passes the qpdf check, and that missing artwork or
 * extreme ring shares still leave a readable page.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "paths/data_folders.h"
#include "platform/text_codec.h"
#include "job/report_job.h"
#include "support/pdf_readback.h"
#include "support/temp_folder.h"
#include "support/test_document.h"

namespace veltra {
namespace {

// Every report test goes through here. The UTF-8 request is converted to CP949, the narrow text
// the job takes, and the job must report Saved before its path is returned.
std::string BuildReport(const std::string& utf8Request) {
  PdfDocument document;
  EXPECT_TRUE(CreateReportDocument(document));
  NarrowText request;
  EXPECT_TRUE(Utf8ToCp949(utf8Request, request));
  const JobResult result = ReportJob(document, request);
  EXPECT_EQ(result.outcome, JobOutcome::Saved) << result.message;
  EXPECT_TRUE(test::QpdfCheckClean(result.savedPath));
  return result.savedPath;
}

// Ring shares far beyond a turn, or too small to show, once hung the job or wrote
// numbers no reader could parse, losing everything drawn after the ring.
TEST(ScoreReport, ExtremeDifficultySharesLeaveThePageReadable) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  const char* rings[] = {
      R"({"exam_cnt": 1, "dif1": 10000000, "dif2": 1})",
      R"({"exam_cnt": 100000000, "dif1": 50000000, "dif2": 1})",
      R"({"exam_cnt": 100000000, "dif1": 2147483647, "dif2": -1})",
      R"({"exam_cnt": 10, "dif1": 2, "dif2": 12, "dif3": 1})",
  };
  for (const char* ring : rings) {
    const std::string pdf = BuildReport(std::string(R"({"report_type": 2, "diff_info": )") + ring +
                                        R"(, "exam_list": [{"exam_no": 7, "pat_name": "순환소수"}]})");
    // The exam list is drawn after the ring, so finding its type name shows that the content after
    // the ring still reads.
    EXPECT_NE(test::FindText(test::TextsOnPage(pdf), "순환소수"), nullptr) << ring;
  }
}

TEST(ScoreReport, LearnerHeaderValuesStandInTheirRows) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  const std::string pdf = BuildReport(R"({"report_type": 2, "user_info": {
      "user_name": "김똠이", "user_grade": "중2", "course_name": "수학", "apply_date": "2026-12-10"}})");
  // The report is saved under a fixed name in the report folder.
  EXPECT_EQ(pdf, folders.reportFolder() + "/score_report.pdf");
  ASSERT_EQ(test::PageCount(pdf), 1);
  const auto texts = test::TextsOnPage(pdf);
  const struct {
    const char* text;
    double bottom;
  } rows[] = {{"김똠이", 566}, {"중2", 549}, {"수학", 532}, {"2026-12-10", 515}};
  for (const auto& row : rows) {
    const test::PlacedText* placed = test::FindText(texts, row.text);
    ASSERT_NE(placed, nullptr) << row.text;
    EXPECT_NEAR(placed->left, 96.0, 0.5) << row.text;
    EXPECT_GT(placed->bottom, row.bottom - 2.5) << row.text;
    EXPECT_LT(placed->top, row.bottom + 12.6 + 2.0) << row.text;
  }
}

TEST(ScoreReport, BackgroundFillsThePageAndLogoHangsBelowTheTable) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  const std::string images = folders.programData() + "/report/image/score_report/";
  std::filesystem::create_directories(images);
  test::WritePng(images + "score_back.png", 248, 351, test::PngForm::Grey8);
  test::WritePng(images + "logo.png", 417, 417, test::PngForm::Rgba8);
  const std::string pdf = BuildReport(R"({"report_type": 2})");
  const auto placements = test::ImagePlacements(pdf);
  // The background is placed before the logo, so index 0 is the background.
  ASSERT_EQ(placements.size(), 2u);
  // 595.276 by 841.89 points is an A4 page, so the 248 by 351 picture is stretched over the whole
  // page.
  EXPECT_NEAR(placements[0].width, 595.276, 0.001) << "background stretched over the page";
  EXPECT_NEAR(placements[0].height, 841.89, 0.001);
  EXPECT_EQ(placements[0].left, 0.0);
  EXPECT_EQ(placements[0].bottom, 0.0);
  // With no question types and no rows the table ends at 565; the logo's top is 200 below.
  EXPECT_NEAR(placements[1].left, 343, 0.001);
  EXPECT_NEAR(placements[1].bottom + placements[1].height, 365, 0.001);
}

TEST(ScoreReport, MissingArtworkIsSkipped) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  const std::string pdf = BuildReport(R"({"report_type": 2})");
  // With no artwork files no image is placed at all, yet the report folder is still created.
  EXPECT_TRUE(test::ImagePlacements(pdf).empty());
  EXPECT_TRUE(std::filesystem::is_directory(folders.reportFolder()));
}

}  // namespace
}  // namespace veltra
