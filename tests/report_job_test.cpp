/*
 * Runs the whole report job from a request string to a saved PDF: dispatch on report_type, the
 * parser's verdicts and size limits, cutting of over-long names, a fuzz corpus, and the PDF
 * library's error path. RunJob creates the report document, converts the UTF-8 request to the
 * narrow encoding and hands both to ReportJob, which must leave the document freed on return.
 * Stdout is captured around jobs because the library's error handler prints one "ERROR: error_no="
 * line, which several tests compare. ScopedDataFolders redirects data and report folders, with
 * empty artwork, for the tests that save.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text_codec.h"
#include "platform/library_error.h"
#include "pdf/pdf_fonts.h"
#include "job/report_job.h"
#include "job/request.h"
#include "support/pdf_readback.h"
#include "support/temp_folder.h"
#include "support/test_document.h"

namespace veltra {
namespace {

namespace fs = std::filesystem;

// Saves go through a hidden temporary file beside the report.
int TemporaryFilesIn(const std::string& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Hidden files with these prefixes are leftovers of an unfinished save; a count of 0 after a
    // failure shows the job cleaned up.
    if (entry.path().filename().string().starts_with(".report.pdf.") ||
        entry.path().filename().string().starts_with(".score_report.pdf.")) {
      ++count;
    }
  }
  return count;
}

JobResult RunJob(const std::string& utf8Request) {
  PdfDocument document;
  EXPECT_TRUE(CreateReportDocument(document));
  NarrowText request;
  EXPECT_TRUE(Utf8ToCp949(utf8Request, request));
  JobResult result = ReportJob(document, request);
  // The document tests false once freed, whether the job saved or failed.
  EXPECT_FALSE(document) << "the job frees the document on every path";
  return result;
}

struct DispatchCase {
  const char* request;
  JobOutcome outcome;
  int reportType;
};

TEST(ReportJob, DispatchesOnReportType) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  // Leading whitespace is accepted; 2.9 is cut to 2, the string "2" and true are read as numbers,
  // a missing type is 0, and only type 2 produces a report; non-object roots and trailing text are
  // invalid.
  const DispatchCase cases[] = {
      {R"({"report_type": 2})", JobOutcome::Saved, 2},
      {" \t\r\n{\"report_type\": 2.9}\n ", JobOutcome::Saved, 2},
      {R"({"report_type": "2"})", JobOutcome::Saved, 2},
      {R"({"report_type": true})", JobOutcome::NoReportForType, 1},
      {R"({"report_type": 3})", JobOutcome::NoReportForType, 3},
      {R"({})", JobOutcome::NoReportForType, 0},
      {R"([{"report_type": 2}])", JobOutcome::InvalidRequest, 0},
      {R"("text")", JobOutcome::InvalidRequest, 0},
      {R"(42)", JobOutcome::InvalidRequest, 0},
      {R"({"report_type": 2} x)", JobOutcome::InvalidRequest, 0},
      {"", JobOutcome::InvalidRequest, 0},
  };
  for (const DispatchCase& c : cases) {
    testing::internal::CaptureStdout();
    const JobResult result = RunJob(c.request);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result.outcome, c.outcome) << c.request;
    EXPECT_EQ(result.reportType, c.reportType) << c.request;
    // A request that names no report fails in the save, with the library's one line.
    const bool expectLine = c.outcome == JobOutcome::NoReportForType;
    EXPECT_EQ(printed.starts_with("ERROR: error_no="), expectLine) << c.request << ": " << printed;
    if (c.outcome == JobOutcome::Saved) {
      // A saved report always goes to score_report.pdf in the report folder.
      EXPECT_EQ(result.savedPath, folders.reportFolder() + "/score_report.pdf");
      EXPECT_TRUE(test::QpdfCheckClean(result.savedPath));
    }
  }
}

TEST(ReportJob, RootKindDecidesTheVerdict) {
  // "[1]" parses but is not an object, while "{" does not parse at all.
  EXPECT_EQ(RunJob("[1]").verdict, RequestVerdict::NotJsonObject);
  EXPECT_EQ(RunJob("{").verdict, RequestVerdict::NotValidJson);
  EXPECT_EQ(RunJob("{\"report_type\": 2}").verdict, RequestVerdict::Valid);
}

std::string Repeated(const std::string& element, std::size_t count) {
  // Builds a JSON array of count copies, e.g. Repeated("1", 3) gives "[1,1,1]".
  std::string list = "[";
  for (std::size_t k = 0; k < count; ++k) list += (k ? "," : "") + element;
  return list + "]";
}

TEST(ReportJob, RequestsAskingTooMuchAreRefusedWithTheListNamed) {
  const struct {
    std::string request;
    std::string refusal;  // empty: accepted
  } cases[] = {
      {R"({"report_type": 4, "unit_list": )" + Repeated("{}", MaxRequestUnits) + "}", ""},
      {R"({"report_type": 4, "unit_list": )" + Repeated("{}", MaxRequestUnits + 1) + "}",
       "invalid request: too large: unit_list holds 201 units, at most 200"},
      {R"({"report_type": 4, "overall_info": {"unit_list": )" + Repeated("1", MaxRequestListLength) + "}}", ""},
      {R"({"report_type": 4, "unit_list": [{}, {"pat_list": )" + Repeated("{}", MaxRequestListLength + 1) + "}]}",
       "invalid request: too large: unit_list[1].pat_list holds 2001 elements, at most 2000"},
      {R"({"report_type": 2, "x": [[], )" + Repeated("0", MaxRequestListLength + 1) + "]}",
       "invalid request: too large: x[1] holds 2001 elements, at most 2000"},
  };
  for (const auto& c : cases) {
    const ParsedRequest request = ReadRequest(c.request);
    EXPECT_EQ(request.verdict, c.refusal.empty() ? RequestVerdict::Valid : RequestVerdict::TooLarge);
    EXPECT_EQ(DescribeVerdict(request), c.refusal.empty() ? "valid request" : c.refusal);
  }
}

// The PDF library takes at most 65,535 bytes of text at a time: a learner's name of
// 40,000 syllables (80,000 bytes) is cut on the page and in the title, not fatal.
TEST(ReportJob, NamesLongerThanTheLibraryTakesAreCut) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  std::string name;
  // 40,000 copies of one syllable: 120,000 bytes in UTF-8, 80,000 once narrowed.
  for (int i = 0; i < 40000; ++i) name += "가";
  const std::string user = R"({"user_name": ")" + name + R"(", "course_name": ")" + name + R"("})";
  // Report types 2 and 4 keep user_info in different places, so both are run.
  for (const std::string& request : {R"({"report_type": 2, "user_info": )" + user + "}",
                                     R"({"report_type": 4, "overall_info": {"user_info": )" + user + "}}"}) {
    testing::internal::CaptureStdout();
    const JobResult result = RunJob(request);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(result.outcome, JobOutcome::Saved) << result.message;
    EXPECT_TRUE(test::QpdfCheckClean(result.savedPath));
    const std::string shown = test::RunCommand("pdftotext -l 1 '" + result.savedPath + "' -").out;
    EXPECT_NE(shown.find("가가가가…"), std::string::npos) << "the name's start, cut with an ellipsis";
    const std::string info = test::RunCommand("pdfinfo '" + result.savedPath + "'").out;
    // The document title must carry the name's start and end in an ellipsis after the cut.
    EXPECT_NE(info.find(" - 가가가가"), std::string::npos);
    EXPECT_NE(info.find("가…\n"), std::string::npos) << info.substr(0, 200);
  }
}

// Every input the job's fuzz target ever kept goes through the job without a failure.
TEST(ReportJob, FuzzCorpusMakesReports) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  int inputs = 0;
  for (const auto& entry : fs::directory_iterator(VELTRA_SOURCE_DIR "/fuzz/corpus/job")) {
    PdfDocument document;
    ASSERT_TRUE(CreateReportDocument(document));
    testing::internal::CaptureStdout();
    // Corpus files are passed as raw bytes, without the UTF-8 conversion RunJob does; any outcome
    // but LibraryFailure or Failed is accepted.
    const JobResult result = ReportJob(document, test::ReadFile(entry.path()));
    testing::internal::GetCapturedStdout();
    EXPECT_NE(result.outcome, JobOutcome::LibraryFailure) << entry.path().filename() << ": " << result.message;
    EXPECT_NE(result.outcome, JobOutcome::Failed) << entry.path().filename() << ": " << result.message;
    if (result.outcome == JobOutcome::Saved) {
      EXPECT_TRUE(test::QpdfCheckClean(result.savedPath)) << entry.path().filename();
    }
    ++inputs;
  }
  // An empty or missing corpus would otherwise pass silently.
  EXPECT_GT(inputs, 0);
}

// The handler's exception crosses the PDF library's own frames back to us.
TEST(PdfErrors, MissingFontPrintsTheLineAndIsThrownFromOurFrame) {
  test::TestDocument document;
  testing::internal::CaptureStdout();
  try {
    // The missing font is reported as the library's file-open error, with the system's ENOENT as
    // detail.
    LoadKoreanFont(document.doc(), "/nonexistent/H2GTRM.TTF");
    FAIL() << "no error raised";
  } catch (const LibraryError& error) {
    EXPECT_EQ(error.call(), PdfLibraryName);
    EXPECT_EQ(error.errorNumber(), static_cast<std::uint32_t>(HPDF_FILE_OPEN_ERROR));
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ERROR: error_no=1017, detail_no=" + std::to_string(ENOENT) + "\n");
}

TEST(PdfErrors, AbandonedReportLeavesTheEarlierOneIntact) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  const JobResult first = RunJob(R"({"report_type": 2, "user_info": {"user_name": "first"}})");
  ASSERT_EQ(first.outcome, JobOutcome::Saved);
  const std::string earlier = test::ReadFile(first.savedPath);

  // A broken page background abandons the second report through the library's error path.
  test::WriteFile(folders.programData() + "/report/image/score_report/score_back.png", "\x89PNG\r\n\x1a\n broken");
  testing::internal::CaptureStdout();
  const JobResult second = RunJob(R"({"report_type": 2, "user_info": {"user_name": "second"}})");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: error_no=103B, detail_no=1\n");
  EXPECT_EQ(second.outcome, JobOutcome::LibraryFailure);
  // The first report's bytes are untouched and no temporary file remains.
  EXPECT_EQ(test::ReadFile(first.savedPath), earlier);
  EXPECT_EQ(TemporaryFilesIn(folders.reportFolder()), 0);
}

TEST(PdfErrors, FailedReplacementKeepsWhatStandsThereAndCleansUp) {
  test::TemporaryFolder folder;
  const std::string target = folder / "report.pdf";
  // The target path is a non-empty folder, so the final rename of the temporary file cannot
  // replace it.
  fs::create_directories(target + "/occupied");  // a folder that cannot be replaced by a file
  test::TestDocument document;
  EXPECT_THROW(document.SaveAndFree(target), LibraryError);
  EXPECT_TRUE(fs::is_directory(target + "/occupied"));
  EXPECT_EQ(TemporaryFilesIn(folder.path()), 0);
}

}  // namespace
}  // namespace veltra
