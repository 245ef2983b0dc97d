// Requests whose lists overflow the fixed layout of their pages: read back from the
// saved PDF, every value is on some page, inside it, at 6 pt or more and clear of the
// other texts; the term report's outline names every page in order; the question-type
// chart shows two whole bars per type.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "job/report_job.h"
#include "support/pdf_readback.h"
#include "support/png_pixels.h"
#include "support/temp_folder.h"

namespace veltra {
namespace {

// The page size in points; every placed text must lie within these bounds.
constexpr double PageWidth = 595.276;
constexpr double PageHeight = 841.89;
// Font sizes read back from the PDF must reach at least this size.
constexpr double SmallestSize = 6.0;
// Neighbouring words and the lines of a wrapped name may touch; overlapping by more
// than this in both directions is one text on top of another.
constexpr double OverlapTolerance = 1.0;

// Runs the job on the request converted to code page 949 and expects it saved. It returns the
// saved file's path, which the readback helpers below take in place of PDF bytes.
std::string BuildPdf(const std::string& utf8Request) {
  PdfDocument document;
  EXPECT_TRUE(CreateReportDocument(document));
  const JobResult result = ReportJob(document, Cp949Text(utf8Request));
  EXPECT_EQ(result.outcome, JobOutcome::Saved) << result.message;
  return result.savedPath;
}

// A Korean name with its number, unique in the request.
std::string Name(const char* stem, std::size_t n) { return std::string(stem) + " " + std::to_string(n); }

// Values are split at blanks, because each read-back text is compared as one word; a name and its
// number may land in separate texts or wrapped lines.
std::vector<std::string> Words(const std::vector<std::string>& values) {
  std::vector<std::string> words;
  for (const std::string& value : values) {
    std::istringstream in(value);
    for (std::string word; in >> word;) words.push_back(word);
  }
  return words;
}

// Checks every placed text for page bounds and font size, that each word of values appears
// somewhere, and that no two texts on one page overlap by more than OverlapTolerance in both
// directions. Extra texts are allowed, and the multiset only needs one showing of each word.
void ExpectEveryValueReadable(const std::string& pdf, const std::vector<std::string>& values, const std::string& what) {
  const std::vector<test::SizedText> texts = test::SizedTextsOfDocument(pdf);
  std::multiset<std::string> shown;
  for (const test::SizedText& t : texts) {
    shown.insert(t.placed.text);
    EXPECT_GE(t.placed.left, 0.0) << what << ": " << t.placed.text;
    EXPECT_LE(t.placed.right, PageWidth) << what << ": " << t.placed.text;
    EXPECT_GE(t.placed.bottom, 0.0) << what << ": " << t.placed.text;
    EXPECT_LE(t.placed.top, PageHeight) << what << ": " << t.placed.text;
    // A hundredth of a point of slack absorbs rounding in the sizes read back.
    EXPECT_GE(t.size, SmallestSize - 0.01) << what << ": " << t.placed.text;
  }
  for (const std::string& word : Words(values)) EXPECT_TRUE(shown.count(word)) << what << ": " << word << " is lost";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[i].page != texts[j].page) continue;
      const test::PlacedText& a = texts[i].placed;
      const test::PlacedText& b = texts[j].placed;
      // across and up are the widths of the overlap along each axis, negative when the boxes are
      // apart. Boxes spanning 0 to 10 and 9.5 to 20 give across 0.5, which is allowed.
      const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
      const double up = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
      EXPECT_FALSE(across > OverlapTolerance && up > OverlapTolerance)
          << what << ": " << a.text << " on top of " << b.text << " on page " << texts[i].page + 1;
    }
  }
}

// The score report with `types` question types and `questions` questions.
std::string ScoreRequest(std::size_t types, std::size_t questions, std::vector<std::string>& values) {
  // Every type scores 100 for both learner and average, and each question carries its own type
  // name. values collects every name and question number that must appear.
  std::string pats;
  for (std::size_t t = 0; t < types; ++t) {
    const std::string name = Name("유형", t + 1);
    // (t ? "," : "") puts a comma before every entry but the first.
    pats += (t ? "," : "") + std::string(R"({"pat_name": ")") + name + R"(", "my_score": 100, "avg_score": 100})";
    values.push_back(name);
  }
  std::string exams;
  for (std::size_t q = 0; q < questions; ++q) {
    const std::string name = Name("문항유형", q + 1);
    exams += (q ? "," : "") + std::string(R"({"exam_no": )") + std::to_string(q + 1) + R"(, "pat_name": ")" + name +
             R"(", "score": 2.5, "difficulty": "중", "answer_rate": 51.25, "answer_result": "O"})";
    values.push_back(name);
    values.push_back(std::to_string(q + 1));
  }
  return R"({"report_type": 2, "pat_list": [)" + pats + R"(], "exam_list": [)" + exams + "]}";
}

struct ScoreCase {
  std::size_t types;
  std::size_t questions;
  int pages;
};

TEST(Overflow, ScoreTablesGoOnOverContinuationPages) {
  test::ScopedDataFolders folders;
  // One type: 34 rows fit above the foot margin; nine types: 28. Sixty types: 57
  // labels on the first page, the table from the second, 45 rows on the third.
  const ScoreCase cases[] = {{1, 34, 1}, {1, 35, 2}, {9, 28, 1}, {9, 29, 2}, {9, 40, 2}, {60, 90, 4}};
  for (const ScoreCase& c : cases) {
    std::vector<std::string> values;
    const std::string pdf = BuildPdf(ScoreRequest(c.types, c.questions, values));
    const std::string what = std::to_string(c.types) + " types, " + std::to_string(c.questions) + " questions";
    // Page counts fix where the table must break onto a continuation page, one row either side of
    // each limit.
    EXPECT_EQ(test::PageCount(pdf), c.pages) << what;
    ExpectEveryValueReadable(pdf, values, what);
  }
}

// Along the row just above the bars' baseline, the runs of each bar colour.
struct BarRun {
  std::uint32_t colour;
  int left;
  int right;
};
// Scans one pixel row from left to right and merges adjacent pixels of the same bar colour into a
// run. Any other colour, even a one-pixel gap, ends the run, and a learner pixel next to an
// average pixel starts a new one.
std::vector<BarRun> BarRuns(const test::PngPixels& pixels, int row, std::uint32_t learner, std::uint32_t average) {
  std::vector<BarRun> runs;
  for (int x = 0; x < pixels.width; ++x) {
    const std::uint32_t colour = pixels.at(x, row);
    if (colour != learner && colour != average) continue;
    if (!runs.empty() && runs.back().colour == colour && runs.back().right == x - 1) {
      runs.back().right = x;
    } else {
      runs.push_back({colour, x, x});
    }
  }
  return runs;
}

// With no questions only the chart matters; the PNG the job leaves in the report folder is read
// rather than the PDF.
TEST(Overflow, QuestionTypeChartHoldsTwoWholeBarsPerType) {
  test::ScopedDataFolders folders;
  constexpr std::uint32_t Learner = 0xFF2B99D8;
  constexpr std::uint32_t Average = 0xFFC3C7CB;
  constexpr int RowAboveBaseline = 361;
  for (const std::size_t types : {4u, 5u, 9u, 30u, 48u, 60u}) {
    std::vector<std::string> values;
    BuildPdf(ScoreRequest(types, 0, values));
    const test::PngPixels pixels = test::ReadPngPixels(folders.reportFolder() + "/pat_score_chart.png");
    const std::vector<BarRun> runs = BarRuns(pixels, RowAboveBaseline, Learner, Average);
    // Exactly two runs per type means no bar is missing, merged with a neighbour or lost off the
    // picture.
    ASSERT_EQ(runs.size(), 2 * types) << types << " types";
    for (std::size_t k = 0; k < runs.size(); ++k) {
      EXPECT_EQ(runs[k].colour, k % 2 == 0 ? Learner : Average) << types << " types, bar " << k;
      // Even bar k pairs with k+1 and odd bar k with k-1, so bar 3 is compared with bar 2; the
      // learner and average bars of a type must be equally wide.
      EXPECT_EQ(runs[k].right - runs[k].left, runs[k % 2 == 0 ? k + 1 : k - 1].right -
                                                  runs[k % 2 == 0 ? k + 1 : k - 1].left)
          << "both bars of a pair equally wide";
    }
    // Neither the first nor the last bar may touch the picture's edge, where it could be clipped.
    EXPECT_GT(runs.front().left, 0);
    EXPECT_LT(runs.back().right, pixels.width - 1) << types << " types: the last bar inside the picture";
  }
}

struct TermCase {
  const char* what;
  std::size_t units;         // overall unit list: table and achievement rows
  std::size_t studyCounts;   // study-count rows above the mentor comment
  std::size_t smallUnits;    // of the one unit
  std::size_t types;         // question types of the one unit
  int pages;                 // four without a continuation page
};

std::string TermRequest(const TermCase& c, std::vector<std::string>& values) {
  // Builds n entries named stem plus number, all with the same fixed figures, and records each
  // name in values.
  const auto list = [&](const char* key, const char* stem, std::size_t n, const char* figures) {
    std::string rows;
    for (std::size_t k = 0; k < n; ++k) {
      const std::string name = Name(stem, k + 1);
      rows += (k ? "," : "") + std::string(R"({")") + key + R"(": ")" + name + R"(", )" + figures + "}";
      values.push_back(name);
    }
    return "[" + rows + "]";
  };
  const std::string units = list("unit_name", "단원", c.units, R"("achieve_rate": 50, "exam_cnt": 3)");
  const std::string counts = list("unit_name", "학습단원", c.studyCounts, R"("book_cnt": 2)");
  const std::string smallUnits = list("sunit_name", "소단원", c.smallUnits, R"("achieve_rate": 40)");
  const std::string types = list("pat_name", "문제유형", c.types, R"("exam_cnt": 4, "pat_rate": 25)");
  // Two best and two worst above the lists that flow below them, as real requests have.
  const std::string ranked = list("unit_name", "상위단원", 2, R"("achieve_rate": 90)");
  const std::string weak = list("unit_name", "하위단원", 2, R"("achieve_rate": 30)");
  const std::string rankedTypes = list("pat_name", "상위유형", 2, R"("achieve_rate": 90)");
  const std::string weakTypes = list("pat_name", "하위유형", 2, R"("achieve_rate": 30)");
  // overall_info holds the units, ranked units and study counts; the single entry of the top-level
  // unit_list holds the small units, ranked types and question types.
  return R"({"report_type": 4, "overall_info": {"unit_list": )" + units + R"(, "good_unit_list": )" + ranked +
         R"(, "bad_unit_list": )" + weak + R"(, "unit_study_cnt": )" + counts + R"(}, "unit_list": [{"sunit_list": )" +
         smallUnits + R"(, "good_pat_list": )" + rankedTypes + R"(, "bad_pat_list": )" + weakTypes +
         R"(, "pat_list": )" + types + "}]}";
}

TEST(Overflow, TermListsGoOnOverContinuationPagesNamedInTheOutline) {
  test::ScopedDataFolders folders;
  const TermCase cases[] = {
      {"13 units: every achievement row fits, the table's 13th row does not", 13, 0, 0, 0, 5},
      {"14 units: the 14th achievement row goes on as well", 14, 0, 0, 0, 5},
      {"19 study counts: the comment still fits below them", 0, 19, 0, 0, 4},
      {"20 study counts push the comment over", 0, 20, 0, 0, 5},
      {"44 study counts", 0, 44, 0, 0, 5},
      {"12 small units", 0, 0, 12, 0, 4},
      {"13 small units", 0, 0, 13, 0, 5},
      {"29 question types", 0, 0, 0, 29, 4},
      {"30 question types", 0, 0, 0, 30, 5},
      {"40 question types", 0, 0, 0, 40, 5},
  };
  for (const TermCase& c : cases) {
    std::vector<std::string> values;
    const std::string pdf = BuildPdf(TermRequest(c, values));
    ExpectEveryValueReadable(pdf, values, c.what);
    const std::vector<test::OutlineEntry> outline = test::Outlines(pdf);
    const int pages = test::PageCount(pdf);
    EXPECT_EQ(pages, c.pages) << c.what;
    // Entry 0 is the root, so entry k stands for page k.
    ASSERT_EQ(outline.size(), static_cast<std::size_t>(pages) + 1) << c.what << ": one entry per page and the root";
    for (int k = 1; k <= pages; ++k) {
      EXPECT_EQ(outline[k].page, k) << c.what << ": " << outline[k].title;
      EXPECT_EQ(outline[k].depth, 1) << c.what;
      ASSERT_EQ(outline[k].xyz.size(), 3u);
      // The second XYZ coordinate is the top of the view, so PageHeight opens the page at its top
      // edge.
      EXPECT_NEAR(outline[k].xyz[1], PageHeight, 0.001) << c.what << ": the entry opens its page at the top";
    }
  }
}

TEST(Overflow, BehaviourAreasBeyondTheFreeRoomAreNamedOnStandardError) {
  test::ScopedDataFolders folders;
  // Six areas still fit; the seventh has no room and must be named on standard error, and only
  // then.
  for (const std::size_t areas : {6u, 7u}) {
    std::vector<std::string> values;
    std::string list;
    for (std::size_t k = 0; k < areas; ++k) {
      const std::string name = Name("영역", k + 1);
      list += (k ? "," : "") + std::string(R"({"beh_name": ")") + name + R"(", "exam_cnt": )" +
              std::to_string(100 + k) + "}";
      // The artwork names the first four areas itself.
      if (k >= 4 && k < 6) values.push_back(name);
      // Counts are expected for the first six areas only; the seventh area's count has no place on
      // the page.
      if (k < 6) values.push_back(std::to_string(100 + k));
    }
    // Only the build's standard error is captured, so the check below sees its diagnostics alone.
    testing::internal::CaptureStderr();
    const std::string pdf = BuildPdf(R"({"report_type": 4, "overall_info": {"beh_area_list": [)" + list + "]}}");
    const std::string err = testing::internal::GetCapturedStderr();
    ExpectEveryValueReadable(pdf, values, std::to_string(areas) + " behaviour areas");
    EXPECT_EQ(err.find("영역 7") != std::string::npos, areas == 7) << err;
  }
}

}  // namespace
}  // namespace veltra
