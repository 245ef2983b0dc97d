/*
 * Checks the chart builders pixel by pixel. The fixture writes solid-colour artwork into the data
 * folder, and each test builds a score chart or a question-type chart and reads the PNG back.
 * ExpectBar then checks that each bar fills exactly its expected rectangle. Other tests cover
 * missing artwork and a chart name that cannot be written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "json/json_parse.h"
#include "platform/text_codec.h"
#include "score_report/question_type_section.h"
#include "score_report/score_summary.h"
#include "support/png_pixels.h"
#include "support/temp_folder.h"

namespace veltra {
namespace {

constexpr std::uint32_t Background = 0xFFFFFFFF;
constexpr std::uint32_t LearnerBar = 0xFF2B99D8;
constexpr std::uint32_t AverageBar = 0xFFC3C7CB;

// Fixture artwork: a white background and two one-colour bar pictures.
class ScoreCharts : public testing::Test {
 protected:
  void SetUp() override {
    // The chart builders read their artwork from this folder, and tests remove or replace files
    // here to change what a build finds.
    images_ = folders_.programData() + "/report/image/score_report/";
    std::filesystem::create_directories(images_);
    // The chart takes its size from this picture, so the score chart read back is 400 by 340.
    test::WriteSolidPng(images_ + "score_graph.png", 400, 340, Background);
    test::WriteSolidPng(images_ + "pat_score_graph.png", 760, 400, Background);
    test::WriteSolidPng(images_ + "score_graph_bar1.png", 4, 4, LearnerBar);
    test::WriteSolidPng(images_ + "score_graph_bar2.png", 4, 4, AverageBar);
  }

  test::ScopedDataFolders folders_{test::ScopedDataFolders::Artwork::Empty};
  std::string images_;
};

struct Bar {
  int x, y, width, height;
  std::uint32_t colour;
};

// The bar covers exactly its rectangle: inside corners have its colour, the pixels just
// outside do not.
void ExpectBar(const test::PngPixels& pixels, const Bar& bar) {
  const int right = bar.x + bar.width - 1;
  const int bottom = bar.y + bar.height - 1;
  EXPECT_EQ(pixels.at(bar.x, bar.y), bar.colour) << bar.x << "," << bar.y;
  EXPECT_EQ(pixels.at(right, bottom), bar.colour) << right << "," << bottom;
  // Outside the bar only the pixels above, to the left and to the right are probed; the row below
  // is not.
  EXPECT_EQ(pixels.at(bar.x, bar.y - 1), Background) << "above " << bar.x;
  EXPECT_EQ(pixels.at(bar.x - 1, bar.y), Background) << "left of " << bar.x;
  EXPECT_EQ(pixels.at(right + 1, bottom), Background) << "right of " << bar.x;
}

TEST_F(ScoreCharts, ScoreBarsStandOnTheBaseline) {
  const std::string path = BuildScoreChart(85.5f, 72.25f).path;
  EXPECT_EQ(path, folders_.reportFolder() + "/score_chart.png");
  const test::PngPixels pixels = test::ReadPngPixels(path);
  EXPECT_EQ(pixels.width, 400);
  EXPECT_EQ(pixels.height, 340);
  // Both bars end on row 317, since 98 + 220 - 1 and 132 + 186 - 1 both give 317.
  ExpectBar(pixels, {240, 98, 23, 220, LearnerBar});
  ExpectBar(pixels, {280, 132, 23, 186, AverageBar});
  EXPECT_EQ(pixels.at(240, 318), Background) << "top and height truncate apart: the bar ends above the baseline";
}

TEST_F(ScoreCharts, QuestionTypeGroupsWithLetters) {
  const JsonTree list(JsonParse(u"[{\"my_score\": 100, \"avg_score\": 0}, {\"my_score\": 80, \"avg_score\": 60}]"));
  const test::PngPixels pixels = test::ReadPngPixels(BuildQuestionTypeChart(list->array).path);
  // Groups stand 140 columns apart (138, then 278), and each average bar stands 33 columns right
  // of its learner bar; the first group's average of 0 is not probed.
  ExpectBar(pixels, {138, 105, 23, 258, LearnerBar});
  ExpectBar(pixels, {278, 156, 23, 206, LearnerBar});
  ExpectBar(pixels, {311, 208, 23, 154, AverageBar});
  int letterPixels = 0;
  for (int y = 370; y < 395; ++y) {
    for (int x = 298; x < 315; ++x) letterPixels += pixels.at(x, y) != Background;
  }
  EXPECT_GT(letterPixels, 20) << "the letter B below the second group";
}

TEST_F(ScoreCharts, MissingPicturesAreSkipped) {
  std::filesystem::remove(images_ + "score_graph_bar2.png");
  const test::PngPixels pixels = test::ReadPngPixels(BuildScoreChart(50, 50).path);
  // With the average bar's picture removed only the learner bar is drawn, and 190 + 129 - 1 puts
  // its bottom on row 318, one row lower than the 85.5-point bar.
  ExpectBar(pixels, {240, 190, 23, 129, LearnerBar});
  EXPECT_EQ(pixels.at(290, 250), Background);
  std::filesystem::remove(images_ + "score_graph.png");
  // Without the background picture no chart is built at all, and the path comes back empty.
  EXPECT_EQ(BuildScoreChart(50, 50).path, "");
}

TEST_F(ScoreCharts, AChartThatCannotBeWrittenIsNotPlaced) {
  // Whatever stands under the chart's name (here something no file can replace) is
  // never taken for this learner's chart.
  std::filesystem::create_directories(folders_.reportFolder() + "/score_chart.png/occupied");
  // A folder holding a file takes the chart's name, so writing the PNG there fails.
  const ComposedChart chart = BuildScoreChart(50, 50);
  EXPECT_EQ(chart.path, "");
  EXPECT_TRUE(chart.pixels.empty());
}

}  // namespace
}  // namespace veltra
