/*
 * Tests the term report job (report_type 4) end to end. Each test sets up scoped data folders,
 * passes a JSON request through Cp949Text to ReportJob, and reads the saved PDF back. The checks
 * cover page count, outline entries and destinations, where the header text is placed, and which
 * pages carry embedded background images. BuildTermPdf must run inside a ScopedDataFolders scope,
 * because the tests expect the output under that scope's report folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/text_codec.h"
#include "job/report_job.h"
#include "support/pdf_readback.h"
#include "support/temp_folder.h"
#include "support/test_document.h"

namespace veltra {
namespace {

// Uses EXPECT rather than ASSERT, so a failed step still returns the path and the caller's checks
// still run. The job's message is printed when the outcome is not Saved.
std::string BuildTermPdf(const std::string& utf8Request) {
  PdfDocument document;
  EXPECT_TRUE(CreateReportDocument(document));
  const JobResult result = ReportJob(document, Cp949Text(utf8Request));
  EXPECT_EQ(result.outcome, JobOutcome::Saved) << result.message;
  EXPECT_TRUE(test::QpdfCheckClean(result.savedPath));
  return result.savedPath;
}

TEST(TermReport, OutlineNamesEveryPageInOrder) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  // A unit element that is not an object still gets its two pages.
  const std::string pdf = BuildTermPdf(R"({"report_type": 4, "unit_list": [{}, 7, "unit"]})");
  EXPECT_EQ(pdf, folders.reportFolder() + "/term_report.pdf");
  // Two term pages plus two per unit element: 2 + 3 × 2 = 8, whatever type each element has.
  EXPECT_EQ(test::PageCount(pdf), 8);
  const std::vector<test::OutlineEntry> outlines = test::Outlines(pdf);
  // titles[0] is the root entry's title and is never compared; only its depth and open state are
  // checked.
  const char* titles[] = {"종합보고서", "종합분석1-1", "종합분석1-2", "단원분석1-1", "단원분석1-2",
                          "단원분석2-1", "단원분석2-2", "단원분석3-1", "단원분석3-2"};
  ASSERT_EQ(outlines.size(), std::size(titles));
  EXPECT_EQ(outlines[0].depth, 0);
  EXPECT_TRUE(outlines[0].open);
  for (std::size_t i = 1; i < outlines.size(); ++i) {
    EXPECT_EQ(outlines[i].title, titles[i]);
    EXPECT_EQ(outlines[i].depth, 1) << titles[i];
    // Child entry i must target page i, in the numbering that test::Outlines reports.
    EXPECT_EQ(outlines[i].page, static_cast<int>(i)) << titles[i];
    ASSERT_EQ(outlines[i].xyz.size(), 3u);
    EXPECT_EQ(outlines[i].xyz[0], 0.0);
    // 841.89 points is the A4 page height, so each destination opens at the top-left corner at
    // zoom 1.
    EXPECT_NEAR(outlines[i].xyz[1], 841.89, 0.001) << "top of the page";
    EXPECT_EQ(outlines[i].xyz[2], 1.0) << "at 100 %";
  }
  EXPECT_NE(test::UncompressedPdfText(pdf).find("/PageMode /UseOutlines"), std::string::npos);
}

TEST(TermReport, WithoutUnitsTwoPages) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  // A missing list, an empty array and an object in place of an array each yield only the two term
  // pages, and three outline entries: the root plus two children.
  for (const char* request : {R"({"report_type": 4})", R"({"report_type": 4, "unit_list": []})",
                              R"({"report_type": 4, "unit_list": {"a": 1}})"}) {
    const std::string pdf = BuildTermPdf(request);
    EXPECT_EQ(test::PageCount(pdf), 2) << request;
    EXPECT_EQ(test::Outlines(pdf).size(), 3u) << request;
  }
}

TEST(TermReport, LearnerHeaderFieldsOnTheGrid) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  const std::string pdf = BuildTermPdf(R"({"report_type": 4, "overall_info": {"user_info": {
      "user_name": "김똠이", "user_grade": "중2", "course_name": "수학", "apply_date": "2026-12-10"}}})");
  const auto texts = test::TextsOnPage(pdf, 0);
  const struct {
    const char* text;
    double left;
    double bottom;
  } fields[] = {{"김똠이", 170.3531, 627.0977}, {"중2", 170.3531, 609.0983}, {"수학", 104.3712, 581.4993},
                {"2026-12-10", 104.3712, 565.8998}};
  for (const auto& field : fields) {
    const test::PlacedText* placed = test::FindText(texts, field.text);
    ASSERT_NE(placed, nullptr) << field.text;
    EXPECT_NEAR(placed->left, field.left, 0.5) << field.text;
    // The text bottom may sit up to 2.5 below the expected bottom, and its top no more than 13.4
    // above it.
    EXPECT_GT(placed->bottom, field.bottom - 2.5) << field.text;
    EXPECT_LT(placed->top, field.bottom + 11.4 + 2) << field.text;
  }
}

TEST(TermReport, EachBackgroundOnItsPagesEmbeddedOnce) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  const std::string images = folders.programData() + "/report/image/term_report/";
  std::filesystem::create_directories(images);
  test::WritePng(images + "term_back1.png", 248, 351, test::PngForm::Grey8);
  test::WritePng(images + "unit_back1.png", 248, 351, test::PngForm::Palette8);
  // unit_back2.png and term_back2.png are missing: those pages have no background.
  const std::string pdf = BuildTermPdf(R"({"report_type": 4, "unit_list": [{}, {}, {}]})");
  // The term background lands on page 1 and the unit background on the first page of each unit (3,
  // 5 and 7), leaving every second page bare.
  EXPECT_EQ(test::ImagePages(pdf), (std::vector<int>{1, 3, 5, 7}));
  const std::string content = test::UncompressedPdfText(pdf);
  std::size_t imageObjects = 0;
  // Counts each occurrence of the image subtype in the uncompressed text. Two means the greyscale
  // and palette images were each embedded once.
  for (auto at = content.find("/Subtype /Image"); at != std::string::npos; at = content.find("/Subtype /Image", at + 1)) {
    ++imageObjects;
  }
  EXPECT_EQ(imageObjects, 2u) << "the unit background repeated on three pages is embedded once";
}

}  // namespace
}  // namespace veltra
