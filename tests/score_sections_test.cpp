/*
 * Draws each score-report section alone on a test page and inspects the saved PDF. The difficulty
 * ring is checked through the path operators in the uncompressed content. The other tests cover
 * the question-type letters, the exam result table's stripes and columns, and the score summary's
 * numbers under a decimal-comma locale. Each section's returned y position, where the next section
 * starts, is checked too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "json/json_parse.h"
#include "platform/text_codec.h"
#include "score_report/difficulty_section.h"
#include "score_report/exam_result_table.h"
#include "score_report/question_type_section.h"
#include "score_report/score_summary.h"
#include "support/comma_locale.h"
#include "support/pdf_readback.h"
#include "support/temp_folder.h"
#include "support/test_request.h"
#include "support/test_document.h"

namespace veltra {
namespace {

using test::Parse;
using test::DrawAndSave;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Searching again from at + 1 also counts overlapping matches.
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Slice fills begin "100 120 m" and a line to the slice's start on the circle; full
// discs and the white centre are circles, which begin at their leftmost point.
std::vector<HPDF_Point> SliceStarts(const std::string& content) {
  std::vector<HPDF_Point> starts;
  const std::string move = "100 120 m\n";
  for (auto at = content.find(move); at != std::string::npos; at = content.find(move, at + 1)) {
    HPDF_Point point{};
    if (std::sscanf(content.c_str() + at + move.size(), "%f %f l", &point.x, &point.y) == 2) starts.push_back(point);
  }
  return starts;
}

struct RingCase {
  const char* diffInfo;
  std::vector<HPDF_Point> sliceStarts;
  // Full discs are counted by their start at 35 120, the ring's leftmost point.
  std::size_t fullDiscs;
};

TEST(DifficultyRing, SlicesFullDiscsAndTheWhiteCentre) {
  // The ring's centre is 100 120 and its radius 65, and slices run clockwise from the top. In the
  // first case, 5 of 20 is a quarter turn from (100,185) to (165,120) and 10 a half turn on to
  // (35,120). The last slice starts 54 degrees past the left point, at 100 - 65 sin 36 = 61.79 and
  // 120 + 65 cos 36 = 172.59.
  const RingCase cases[] = {
      {R"({"exam_cnt": 20, "dif1": 5, "dif2": 10, "dif3": 3, "dif4": 2})",
       {{100, 185}, {165, 120}, {35, 120}, {61.7938f, 172.5860f}}, 0},
      {R"({"exam_cnt": 20, "dif1": 0, "dif2": 10, "dif3": 0, "dif4": 10})", {{100, 185}, {100, 55}}, 0},
      {R"({"exam_cnt": 10, "dif1": 5})", {{100, 185}}, 0},
      // Counts beyond the total run past the top.
      {R"({"exam_cnt": 10, "dif1": 8, "dif2": 8})", {{100, 185}, {38.1813f, 140.0859f}}, 0},
      {R"({"exam_cnt": 10, "dif1": 10})", {}, 1},
      {R"({"exam_cnt": 4, "dif1": 2, "dif2": 4})", {{100, 185}}, 1},
      {R"({"exam_cnt": 0, "dif1": 3})", {}, 0},
      {R"({"exam_cnt": -5, "dif1": 1, "dif2": 1})", {}, 0},
      {R"({})", {}, 0},
      // After a disc of more than one turn the next slice starts where that one ends.
      {R"({"exam_cnt": 10, "dif1": 2, "dif2": 12, "dif3": 1})", {{100, 185}, {138.2063f, 67.4128f}}, 1},
      // Millions of turns: discs, never an arc walked far beyond the first turn.
      {R"({"exam_cnt": 1, "dif1": 10000000, "dif2": 1})", {}, 2},
      // A share too small to show is no arc at all.
      {R"({"exam_cnt": 100000000, "dif1": 50000000, "dif2": 1})", {{100, 185}}, 0},
      {R"({"exam_cnt": 100000000, "dif1": 2147483647, "dif2": -1})", {}, 1},
  };
  test::TemporaryFolder folder;
  // A count of zero draws nothing, and a share of one whole turn or more is a full disc rather
  // than a slice. A total of zero or below, or none at all, leaves only the white centre. In the
  // 1.2-turn case the next slice starts 0.2 + 1.2 = 1.4 turns round, which is 0.4 turn on, at
  // (138.21, 67.41).
  for (const RingCase& c : cases) {
    const JsonTree diffInfo = Parse(c.diffInfo);
    const std::string pdf =
        DrawAndSave(folder, [&](test::TestDocument& d) { DrawDifficultySection(d.page(), diffInfo->object); });
    const std::string content = test::UncompressedPdfText(pdf);
    const std::vector<HPDF_Point> starts = SliceStarts(content);
    ASSERT_EQ(starts.size(), c.sliceStarts.size()) << c.diffInfo;
    for (std::size_t i = 0; i < starts.size(); ++i) {
      EXPECT_NEAR(starts[i].x, c.sliceStarts[i].x, 0.01) << c.diffInfo << " slice " << i;
      EXPECT_NEAR(starts[i].y, c.sliceStarts[i].y, 0.01) << c.diffInfo << " slice " << i;
    }
    // Each full disc starts at the leftmost point 35 = 100 - 65, while the white centre, of radius
    // 32, starts at 68.
    EXPECT_EQ(Count(content, "\n35 120 m\n"), c.fullDiscs) << c.diffInfo;
    EXPECT_NE(content.find("1 g\n68 120 m\n"), std::string::npos) << "white centre: " << c.diffInfo;
    EXPECT_TRUE(test::QpdfCheckClean(pdf)) << c.diffInfo;
  }
}

TEST(QuestionTypeLabels, RowsOfTwelvePointsWithLetters) {
  test::TemporaryFolder folder;
  // The third entry is not an object, yet it still takes a row and the letter C.
  const JsonTree list = Parse(R"([{"pat_name": "일차부등식"}, {"pat_name": "순환소수"}, 7])");
  float bottom = 0;
  const std::string pdf = DrawAndSave(folder, [&](test::TestDocument& d) {
    bottom = DrawQuestionTypeSection(d.doc(), d.page(), list->array, d.font());
  });
  // Rows stand 12 points apart from 708, so three rows end on 684; with no rows, the start 720
  // comes back.
  EXPECT_EQ(bottom, 684.0f);
  const auto texts = test::TextsOnPage(pdf);
  const struct {
    const char* letter;
    double row;
  } rows[] = {{"A", 708}, {"B", 696}, {"C", 684}};
  for (const auto& row : rows) {
    const test::PlacedText* letter = test::FindText(texts, row.letter);
    ASSERT_NE(letter, nullptr) << row.letter;
    EXPECT_NEAR(letter->left, 440, 0.5);
    EXPECT_GT(letter->bottom, row.row - 2);
    EXPECT_LT(letter->top, row.row + 7.2 + 1);
  }
  EXPECT_NE(test::FindText(texts, "일차부등식"), nullptr);
  // Letters run on from A by character code with no wrap, so the 27th type gets '['.
  EXPECT_EQ(QuestionTypeLetter(26), '[');
  const JsonTree empty = Parse("[]");
  DrawAndSave(folder, [&](test::TestDocument& d) {
    EXPECT_EQ(DrawQuestionTypeSection(d.doc(), d.page(), empty->array, d.font()), 720.0f);
  });
}

TEST(ExamResultTable, StripedRowsBelowTheTitleWithCellsInTheirColumns) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  test::TemporaryFolder folder;
  const JsonTree list = Parse(R"([
      {"exam_no": 7, "pat_name": "순환소수", "score": 4, "difficulty": "중", "answer_rate": 66.666, "answer_result": "O"},
      {"exam_no": "8", "score": 2.5, "answer_rate": 33.335}])");
  float bottom = 0;
  const std::string pdf = DrawAndSave(folder, [&](test::TestDocument& d) {
    bottom = DrawExamResultTable(d.doc(), d.page(), list->array, d.font(), 684);
  });
  // The header's bottom stands 155 below the start (684 - 155 = 529). Each of the two rows stands
  // 15 below the one before, at 514 and 499, and 499 is returned. With no rows, a start of 720
  // gives 565.
  EXPECT_EQ(bottom, 499.0f);
  const std::string content = test::UncompressedPdfText(pdf);
  EXPECT_NE(content.find("260 529 303 15 re"), std::string::npos) << "header row";
  EXPECT_NE(content.find("1 1 1 rg\n260 514 303 15 re"), std::string::npos) << "first row white";
  EXPECT_NE(content.find("0.92549 0.9451 0.96078 rg\n260 499 303 15 re"), std::string::npos)
      << "second row ice";
  const auto texts = test::TextsOnPage(pdf);
  // The 303-point table has columns of 30.3 for the number, 151.5 for the type name, then four
  // more of 30.3. Scores show one decimal (4 as 4.0) and rates two (66.666 as 66.67), and an exam
  // number given as a string is shown as it is.
  const struct {
    const char* text;
    double left;
    double right;
  } cells[] = {{"No.", 260, 290.3}, {"7", 260, 290.3},   {"순환소수", 290.3, 441.8}, {"4.0", 441.8, 472.1},
               {"중", 472.1, 502.4}, {"66.67", 502.4, 532.7}, {"O", 532.7, 563},     {"8", 260, 290.3}};
  for (const auto& cell : cells) {
    const test::PlacedText* placed = test::FindText(texts, cell.text);
    ASSERT_NE(placed, nullptr) << cell.text;
    EXPECT_GT(placed->left, cell.left - 0.01) << cell.text;
    EXPECT_LT(placed->right, cell.right) << cell.text;
  }
  EXPECT_NE(test::FindText(texts, "2.5"), nullptr);
  const JsonTree empty = Parse("[]");
  DrawAndSave(folder, [&](test::TestDocument& d) {
    EXPECT_EQ(DrawExamResultTable(d.doc(), d.page(), empty->array, d.font(), 720), 565.0f);
  });
}

using ScoreSummaryInCommaLocale = test::CommaLocale;

TEST_F(ScoreSummaryInCommaLocale, TextsUseThePointAndTheirUnits) {
  test::TemporaryFolder folder;
  // exam_cnt is a string here, yet it still shows as a count with its unit.
  const JsonTree result = Parse(R"({"score": 85.5, "avg_score": 72.25, "exam_cnt": "20", "answer_rate": 80})");
  const std::string pdf = DrawAndSave(folder, [&](test::TestDocument& d) {
    DrawScoreSummary(d.doc(), d.page(), result->object, d.font());
  });
  const auto texts = test::TextsOnPage(pdf);
  // Rows stand 17 points apart, and each number must use a point rather than the locale's comma,
  // with two decimals.
  const struct {
    const char* text;
    double bottom;
  } rows[] = {{"85.50점", 416}, {"20문항", 399}, {"80.00%", 382}};
  for (const auto& row : rows) {
    const test::PlacedText* placed = test::FindText(texts, row.text);
    ASSERT_NE(placed, nullptr) << row.text;
    EXPECT_NEAR(placed->left, 96, 0.5);
    EXPECT_GT(placed->bottom, row.bottom - 2.5);
  }
}

}  // namespace
}  // namespace veltra
