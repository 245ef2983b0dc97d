// The chart sections of the term report's first pages: chart
// pixels at their designed rectangles, texts and bars read back from the PDF, and the
// artwork each scope picks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "charts/chart_canvas.h"
#include "charts/chart_font.h"
#include "charts/chart_graphics.h"
#include "json/json_fields.h"
#include "json/json_parse.h"
#include "platform/text_codec.h"
#include "job/report_job.h"
#include "support/pdf_readback.h"
#include "support/png_pixels.h"
#include "support/temp_folder.h"
#include "support/test_request.h"
#include "support/test_document.h"
#include "pdfdraw/page_flow.h"
#include "term_report/achievement_bars.h"
#include "term_report/behaviour_section.h"
#include "term_report/course_progress.h"
#include "term_report/difficulty_chart.h"
#include "term_report/test_result_section.h"

namespace veltra {
namespace {

using test::Parse;

// Colours as 0xAARRGGBB, the word layout that ReadPngPixels returns, so that a chart pixel can be
// compared directly with the fixture colour it came from.
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t UnitGrey = 0xFFF0F0F0;
constexpr std::uint32_t Blue = 0xFF289ADB;
constexpr std::uint32_t Orange = 0xFFE8823A;
constexpr std::uint32_t Silver = 0xFFC3C7CB;
constexpr std::uint32_t UnitSilver = 0xFFB0B0B0;
constexpr std::uint32_t Green = 0xFF00A000;
constexpr std::uint32_t Purple = 0xFF800080;
constexpr std::uint32_t AverageBlue = 0xFF2A57AC;
constexpr std::uint32_t Teal = 0xFF008080;

// Fixture artwork in the term folder: one-colour pictures, the backgrounds of each
// scope in a colour of their own.
class TermCharts : public testing::Test {
 protected:
  // Runs before each test body. Because folders_ was made with Artwork::Empty, these pictures are
  // the only artwork the chart code finds.
  void SetUp() override {
    std::filesystem::create_directories(images_);
    const struct {
      const char* name;
      int width;
      int height;
      std::uint32_t colour;
    } pictures[] = {
        {"score_graph.png", 460, 300, White},       {"unit_score_graph.png", 460, 300, UnitGrey},
        {"score_bar1.png", 4, 4, Blue},             {"score_bar2.png", 4, 4, Silver},
        {"unit_score_bar1.png", 4, 4, Orange},      {"unit_score_bar2.png", 4, 4, UnitSilver},
        {"dif_graph.png", 1181, 450, White},        {"dif_bar.png", 3, 3, Blue},
        {"unit_dif_bar.png", 3, 3, Orange},         {"course_progress.png", 1181, 200, White},
        // Markers two pixels wide keep the line between them in sight.
        {"start_point.png", 2, 2, Green},           {"course_point.png", 2, 2, Purple},
        {"beh_graph.png", 471, 420, White},         {"unit_beh_graph.png", 471, 420, UnitGrey},
        {"my_point.png", 16, 16, Green},            {"avg_point.png", 16, 16, AverageBlue},
        {"unit_avg_point.png", 16, 16, Teal},
    };
    // images_ ends in '/', so the name is simply appended to it.
    for (const auto& picture : pictures) {
      test::WriteSolidPng(images_ + picture.name, picture.width, picture.height, picture.colour);
    }
  }

  // Charts built by the code under test are written into the roaming report folder, not next to
  // the artwork.
  std::string Output(const std::string& name) const { return folders_.reportFolder() + "/" + name; }

  // Draws with `draw` on a fresh page, saves, and returns the saved file.
  template <typename Draw>
  std::string DrawAndSave(Draw draw) {
    // Like test::DrawAndSave, but into the fixture's own pdfFolder_; each call overwrites the
    // page.pdf of the previous one.
    test::TestDocument document;
    draw(document);
    const std::string pdf = pdfFolder_ / "page.pdf";
    document.SaveAndFree(pdf);
    EXPECT_TRUE(test::QpdfCheckClean(pdf));
    return pdf;
  }

  // Members are initialised in the order they are declared, so folders_ must come before images_,
  // whose initialiser reads programData().
  test::ScopedDataFolders folders_{test::ScopedDataFolders::Artwork::Empty};
  test::TemporaryFolder pdfFolder_;
  std::string images_ = folders_.programData() + "/report/image/term_report/";
};

// A pixel rectangle: its top-left corner and its size, so it covers columns x .. x + width - 1.
struct Bar {
  int x, y, width, height;
};

// The bar covers exactly its rectangle on `background`.
void ExpectBar(const test::PngPixels& pixels, const Bar& bar, std::uint32_t colour, std::uint32_t background,
               const std::string& what) {
  // Last covered column and row: x 110 with width 23 gives right 132.
  const int right = bar.x + bar.width - 1;
  const int bottom = bar.y + bar.height - 1;
  EXPECT_EQ(pixels.at(bar.x, bar.y), colour) << what << " top-left";
  EXPECT_EQ(pixels.at(right, bottom), colour) << what << " bottom-right";
  // A bar that starts on row 0 has no row above it to check.
  if (bar.y > 0) {
    EXPECT_EQ(pixels.at(bar.x, bar.y - 1), background) << what << " above";
  }
  // These checks read past the bar without bounds tests, so the bar must start at column 1 or
  // later and end above the last row.
  EXPECT_EQ(pixels.at(bar.x, bottom + 1), background) << what << " below";
  EXPECT_EQ(pixels.at(bar.x - 1, bar.y), background) << what << " left";
  EXPECT_EQ(pixels.at(right + 1, bottom), background) << what << " right";
}

// No pixel of the column `x` .. `x + width` has any colour but the background.
void ExpectNoBar(const test::PngPixels& pixels, int x, int width, std::uint32_t background, const std::string& what) {
  for (int y = 0; y < pixels.height; ++y) {
    // Every row of the canvas, with the columns cut off at its right edge.
    for (int dx = 0; dx < width && x + dx < pixels.width; ++dx) {
      // ASSERT ends this helper at the first stray pixel, so a wrong chart reports one failure
      // rather than thousands.
      ASSERT_EQ(pixels.at(x + dx, y), background) << what << " at " << x + dx << "," << y;
    }
  }
}

// A filled rectangle of the page's content: its fill colour and "x y w h re".
struct FilledRect {
  // r, g and b are the operands of "rg" (0..1); the rest are those of "re".
  float r, g, b;
  float x, y, width, height;
};

// Every "re" of the uncompressed content with the fill colour set before it.
std::vector<FilledRect> FilledRects(const std::string& content) {
  // Tokens that read wholly as numbers pile up as operands; any other token is taken as an
  // operator that uses them.
  std::vector<FilledRect> rects;
  std::istringstream tokens(content);
  std::vector<float> numbers;
  float colour[3] = {0, 0, 0};
  for (std::string token; tokens >> token;) {
    char* end = nullptr;
    // A token counts as a number only when strtof reads all of it, so "re", "/F1" or "1.5x" are
    // not numbers.
    const float number = std::strtof(token.c_str(), &end);
    if (!token.empty() && end == token.c_str() + token.size()) {
      numbers.push_back(number);
      continue;
    }
    const std::size_t n = numbers.size();
    // Only the lower-case fill operator is followed; "RG" sets the stroke colour and is ignored.
    if (token == "rg" && n >= 3) {
      std::copy(numbers.end() - 3, numbers.end(), colour);
    } else if (token == "re" && n >= 4) {
      // Each rectangle gets the colour of the last "rg" before it, or black when there was none.
      rects.push_back({colour[0], colour[1], colour[2], numbers[n - 4], numbers[n - 3], numbers[n - 2], numbers[n - 1]});
    }
    // Operands are dropped after every operator, so numbers never carry over to the next one.
    numbers.clear();
  }
  return rects;
}

struct ExpectedRect {
  std::uint32_t colour;
  float x, y, width, height;
};

void ExpectRects(const std::vector<FilledRect>& rects, const std::vector<ExpectedRect>& expected,
                 const std::string& what) {
  // ASSERT on the count first, so the loop below never reads past either vector.
  ASSERT_EQ(rects.size(), expected.size()) << what;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const FilledRect& rect = rects[i];
    const ExpectedRect& want = expected[i];
    // One 8-bit channel scaled to 0..1: Blue's 0x28 (40) gives 0.157.
    const auto channel = [&](int shift) { return ((want.colour >> shift) & 0xFF) / 255.0f; };
    EXPECT_NEAR(rect.r, channel(16), 0.001) << what << " rect " << i;
    EXPECT_NEAR(rect.g, channel(8), 0.001) << what << " rect " << i;
    EXPECT_NEAR(rect.b, channel(0), 0.001) << what << " rect " << i;
    EXPECT_NEAR(rect.x, want.x, 0.001) << what << " rect " << i;
    EXPECT_NEAR(rect.y, want.y, 0.001) << what << " rect " << i;
    EXPECT_NEAR(rect.width, want.width, 0.001) << what << " rect " << i;
    EXPECT_NEAR(rect.height, want.height, 0.001) << what << " rect " << i;
  }
}

struct ExpectedText {
  const char* text;
  double left;  // points; a centred text gives its box's centre here instead
  double bottom;
  bool centred = false;
};

// Each text lies in its one-line box: the given left edge (or centre), and between
// the box's bottom and its top, bottom + 1.2 x `size` (poppler's box of the glyphs
// reaches up to 0.15 x size beyond it). Of equal texts the one nearest the given x is
// taken.
void ExpectTexts(const std::string& pdf, const std::vector<ExpectedText>& expected, float size,
                 const std::string& what) {
  const auto texts = test::TextsOnPage(pdf);
  for (const ExpectedText& want : expected) {
    // Measures the left edge, or the centre of the box for a centred text.
    const auto x = [&](const test::PlacedText& t) { return want.centred ? (t.left + t.right) / 2 : t.left; };
    const test::PlacedText* placed = nullptr;
    for (const test::PlacedText& text : texts) {
      // Keeps the candidate nearest the expected x, so two "0.0" texts at 76.8 and 163.2 are each
      // matched to their own column.
      if (text.text == want.text && (!placed || std::abs(x(text) - want.left) < std::abs(x(*placed) - want.left))) {
        placed = &text;
      }
    }
    ASSERT_NE(placed, nullptr) << what << ": " << want.text;
    EXPECT_NEAR(x(*placed), want.left, 0.5) << what << ": " << want.text;
    EXPECT_GT(placed->bottom, want.bottom - 0.5) << what << ": " << want.text;
    // 1.2 x size plus poppler's 0.15 x size gives 1.35 x size; at size 18 the top must stay below
    // bottom + 24.3 + 0.5.
    EXPECT_LT(placed->top, want.bottom + 1.35 * size + 0.5) << what << ": " << want.text;
  }
}

// ---- Test result and score chart ----

TEST_F(TermCharts, TermScoreChartBarsByScope) {
  // The expected bars fit a height of trunc(rate x 2.35) and a top of trunc(235 - rate x 2.35).
  // The average of 50 gives 117.5, so its top is 117 and its height 117; the average of 40 gives
  // height 94 and top 141. A NaN or negative rate, or an average of 0, draws no bar.
  const struct {
    SectionScope scope;
    float achievement;
    float average;
    const char* file;
    std::uint32_t background;
    std::uint32_t learnerColour;
    std::uint32_t averageColour;
    std::optional<Bar> learner;
    std::optional<Bar> average_;
  } cases[] = {
      {SectionScope::Overall, 100, 50, "score_chart.png", White, Blue, Silver, Bar{110, 0, 23, 235},
       Bar{195, 117, 23, 117}},
      // 85.5 x 2.35 = 200.925: top trunc(34.075), height trunc(200.925): one row short of 235.
      {SectionScope::Unit, 85.5f, 0, "unit_score_chart.png", UnitGrey, Orange, UnitSilver, Bar{110, 34, 23, 200},
       std::nullopt},
      // Any scope value but 1 is a unit.
      {static_cast<SectionScope>(7), 0, 40, "unit_score_chart.png", UnitGrey, Orange, UnitSilver, std::nullopt,
       Bar{195, 141, 23, 94}},
      {SectionScope::Overall, std::nanf(""), -20, "score_chart.png", White, Blue, Silver, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.file) + " " + std::to_string(c.achievement);
    const std::string path = BuildTermScoreChart(c.scope, c.achievement, c.average).path;
    ASSERT_EQ(path, Output(c.file)) << what;
    const test::PngPixels pixels = test::ReadPngPixels(path);
    EXPECT_EQ(pixels.width, 460);
    EXPECT_EQ(pixels.height, 300);
    // A pixel away from both bars shows the scope's own background picture.
    EXPECT_EQ(pixels.at(5, 5), c.background) << what;
    if (c.learner) {
      ExpectBar(pixels, *c.learner, c.learnerColour, c.background, what + " learner");
    } else {
      // ExpectNoBar checks the whole column where the bar would be: 110 .. 132 for the learner and
      // 195 .. 217 for the average.
      ExpectNoBar(pixels, 110, 23, c.background, what + " learner");
    }
    if (c.average_) {
      ExpectBar(pixels, *c.average_, c.averageColour, c.background, what + " average");
    } else {
      ExpectNoBar(pixels, 195, 23, c.background, what + " average");
    }
  }
  // Without its background picture, no unit chart is built and the path comes back empty.
  std::filesystem::remove(images_ + "unit_score_graph.png");
  EXPECT_EQ(BuildTermScoreChart(SectionScope::Unit, 50, 50).path, "");
}

TEST_F(TermCharts, TestResultTextsAndChartPlacement) {
  const struct {
    const char* testResult;
    SectionScope scope;
    std::vector<ExpectedText> texts;
    const char* chart;
  } cases[] = {
      // The achievement is printed from its single-precision value (87.45f is 87.4499...),
      // the study rate from the double.
      {R"({"grade": "B", "study_rate": 87.45, "achieve_rate": 87.45, "avg_rate": 60})", SectionScope::Overall,
       {{"87.5", 76.7788, 359.5072}, {"87.4", 163.1550, 359.5072}}, "score_chart.png"},
      {R"({"grade": "A", "study_rate": 12.345, "achieve_rate": 0})", SectionScope::Unit,
       {{"12.3", 76.7788, 359.5072}, {"0.0", 163.1550, 359.5072}}, "unit_score_chart.png"},
  };
  for (const auto& c : cases) {
    // The report folder is cleared so the existence check below sees this case's chart and not one
    // left by the case before.
    std::filesystem::remove_all(folders_.reportFolder());
    const JsonTree result = Parse(c.testResult);
    const std::string pdf = DrawAndSave(
        [&](test::TestDocument& d) { DrawTestResult(d.doc(), d.page(), result->object, d.font(), c.scope); });
    ExpectTexts(pdf, c.texts, 18.0f, c.testResult);
    // The grade is set larger, at 35, so it gets its own box height.
    ExpectTexts(pdf, {{c.scope == SectionScope::Overall ? "B" : "A", 79.1782, 421.9050}}, 35.0f, "grade");
    // avg_rate 60 is in the first request, yet no "60.0" text is printed.
    EXPECT_EQ(test::FindText(test::TextsOnPage(pdf), "60.0"), nullptr) << "the average is never printed";
    EXPECT_TRUE(std::filesystem::exists(Output(c.chart))) << c.chart;
    const auto placements = test::ImagePlacements(pdf);
    // The fixture has no page background, so the chart is the only image placed.
    ASSERT_EQ(placements.size(), 1u) << c.testResult;
    EXPECT_NEAR(placements[0].left, 139.1617, 0.001);
    EXPECT_NEAR(placements[0].width, 460 / 4.167814593, 0.001);
    // cm gives the bottom-left corner, so the top edge is checked as bottom + height.
    EXPECT_NEAR(placements[0].bottom + placements[0].height, 484.3027, 0.001);
  }
  // Without the score background no chart is placed, yet both figures are still printed, as 0.0
  // for the missing rates.
  std::filesystem::remove(images_ + "score_graph.png");
  const JsonTree empty = Parse("{}");
  const std::string pdf = DrawAndSave(
      [&](test::TestDocument& d) { DrawTestResult(d.doc(), d.page(), empty->object, d.font(), SectionScope::Overall); });
  EXPECT_TRUE(test::ImagePlacements(pdf).empty()) << "no background, no chart";
  ExpectTexts(pdf, {{"0.0", 76.7788, 359.5072}, {"0.0", 163.1550, 359.5072}}, 18.0f, "empty test result");
}

// ---- Difficulty bars and chart ----

TEST_F(TermCharts, DifficultyBarsOnTheirTracks) {
  constexpr float Left = 127.1650f;
  constexpr float Track = 82.7772f;
  constexpr float Thick = 4.319846f;
  // Bottom of row k in points: k = 1 gives 294.2295 - 12.7195 - 4.3198 = 277.1902.
  const auto row = [&](int k) { return 294.2295f - 12.719546f * k - Thick; };
  const auto rows = [&](std::uint32_t colour, std::initializer_list<float> rates) {
    std::vector<ExpectedRect> rects;
    int k = 0;
    for (const float rate : rates) {
      // Each rate is drawn as a silver full-width track, then a coloured bar on the same origin
      // over it: 75 gives 82.7772 x 0.75 = 62.0829. A rate of 0 still emits a coloured rectangle
      // of width 0.
      rects.push_back({Silver, Left, row(k), Track, Thick});
      rects.push_back({colour, Left, row(k), Track * rate / 100, Thick});
      ++k;
    }
    return rects;
  };
  const struct {
    const char* diffList;
    SectionScope scope;
    std::vector<ExpectedRect> rects;
  } cases[] = {
      {R"([{"dif_rate": 100}, {"dif_rate": 75}, {"dif_rate": 50}, {"dif_rate": 0}])", SectionScope::Overall,
       rows(Blue, {100, 75, 50, 0})},
      // The artwork names four levels: more are left out rather than drawn over its scale.
      {R"([{"dif_rate": 10}, {"dif_rate": 20}, {"dif_rate": 30}, {"dif_rate": 40}, {"dif_rate": 50}, {}])",
       SectionScope::Unit, rows(Orange, {10, 20, 30, 40})},
      // A rate that is no number draws an empty track; one above 100 runs past it.
      {R"([{"dif_rate": "nan"}, {"dif_rate": 150}, 3])", SectionScope::Overall, rows(Blue, {0, 150, 0})},
      {R"([])", SectionScope::Overall, {}},
  };
  // In the third case, the element that is the number 3 and not an object still gets a track with
  // an empty bar.
  for (const auto& c : cases) {
    const JsonTree list = Parse(c.diffList);
    const std::string pdf =
        DrawAndSave([&](test::TestDocument& d) { DrawDifficultyBars(d.page(), c.scope, list->array); });
    // ExpectRects compares in order, so the silver track must come before its coloured bar in the
    // content.
    ExpectRects(FilledRects(test::UncompressedPdfText(pdf)), c.rects, c.diffList);
  }
}

TEST_F(TermCharts, DifficultyChartSlots) {
  const struct {
    const char* diffList;
    SectionScope scope;
    std::uint32_t colour;
    // Slot s starts at column 230 + 235 x s, so slot 4 (no bar expected) would be at 1170.
    std::vector<std::optional<Bar>> bars;  // slots 0 to 3, and x 1170 where a fifth would be
  } cases[] = {
      // 263, 197, 131 and 0 pixels high, ending on row 377 or one row above it.
      {R"([{"dif_rate": 100}, {"dif_rate": 75}, {"dif_rate": 50}, {"dif_rate": 0}])", SectionScope::Overall, Blue,
       {Bar{230, 114, 30, 263}, Bar{465, 179, 30, 197}, Bar{700, 245, 30, 131}, std::nullopt, std::nullopt}},
      // Six elements fill the four slots; the rest are left out of the chart.
      {R"([{"dif_rate": 20}, {"dif_rate": 40}, {"dif_rate": 60}, {"dif_rate": 80}, {"dif_rate": 100},
           {"dif_rate": 100}])",
       SectionScope::Unit, Orange,
       {Bar{230, 324, 30, 52}, Bar{465, 271, 30, 105}, Bar{700, 219, 30, 157}, Bar{935, 166, 30, 210},
        std::nullopt}},
      {R"([{"dif_rate": 50}])", SectionScope::Unit, Orange,
       {Bar{230, 245, 30, 131}, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
      {R"([])", SectionScope::Overall, Blue, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
  };
  // The expected heights fit 263 x rate / 100 truncated: 60 gives 157.8, so 157, and 20 gives
  // 52.6, so 52.
  for (const auto& c : cases) {
    std::filesystem::remove_all(folders_.reportFolder());
    const JsonTree list = Parse(c.diffList);
    const std::string pdf =
        DrawAndSave([&](test::TestDocument& d) { DrawDifficultyChart(d.doc(), d.page(), list->array, c.scope); });
    const test::PngPixels pixels = test::ReadPngPixels(Output("dif_chart.png"));
    ASSERT_EQ(pixels.width, 1181);
    for (std::size_t slot = 0; slot < c.bars.size(); ++slot) {
      const int x = 230 + 235 * static_cast<int>(slot);
      const std::string what = std::string(c.diffList) + " slot " + std::to_string(slot);
      if (c.bars[slot]) {
        ExpectBar(pixels, *c.bars[slot], c.colour, White, what);
      } else {
        // An empty slot is checked over its whole 30-pixel column, top to bottom.
        ExpectNoBar(pixels, x, 30, White, what);
      }
    }
    const auto placements = test::ImagePlacements(pdf);
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_NEAR(placements[0].left, 263.9273, 0.001);
    EXPECT_NEAR(placements[0].bottom + placements[0].height, 510.7018, 0.001);
  }
  // Only the first four rates are read; the fifth is dropped.
  EXPECT_EQ(ReadDifficultySlots(Parse(R"([{"dif_rate": 1}, {"dif_rate": 2}, {"dif_rate": 3}, {"dif_rate": 4},
                                          {"dif_rate": 5}])")->array),
            (DifficultySlots{1, 2, 3, 4}));
  // Without the dif_graph background, neither a chart file nor a placement appears.
  std::filesystem::remove(images_ + "dif_graph.png");
  std::filesystem::remove_all(folders_.reportFolder());
  const JsonTree list = Parse(R"([{"dif_rate": 50}])");
  const std::string pdf = DrawAndSave(
      [&](test::TestDocument& d) { DrawDifficultyChart(d.doc(), d.page(), list->array, SectionScope::Overall); });
  EXPECT_TRUE(test::ImagePlacements(pdf).empty());
  EXPECT_FALSE(std::filesystem::exists(Output("dif_chart.png")));
}

// ---- Achievement rows ----

TEST_F(TermCharts, AchievementRowsByScope) {
  constexpr float Left = 127.1650f;
  constexpr float Track = 82.7772f;
  constexpr float Thick = 4.319846f;
  // The row pitch is larger than the difficulty rows' 12.719546.
  constexpr float Pitch = 13.199530f;
  const auto bottom = [&](int k) { return 175.9137f - Pitch * k - Thick; };
  const char* list = R"([{"unit_name": "유리수", "sunit_name": "순환소수", "achieve_rate": 100},
                         {"unit_name": "식의 계산", "achieve_rate": 40}])";
  const struct {
    SectionScope scope;
    std::uint32_t colour;
    std::vector<ExpectedText> texts;
    const char* absent;
  } cases[] = {
      {SectionScope::Overall, Blue, {{"유리수", 0, 167.5140}, {"식의", 0, 167.5140 - Pitch}}, "순환소수"},
      // The second element has no "sunit_name": its label is the bullet alone.
      {SectionScope::Unit, Orange, {{"순환소수", 0, 167.5140}}, "유리수"},
  };
  const JsonTree rows = Parse(list);
  for (const auto& c : cases) {
    const std::string pdf = DrawAndSave(
        [&](test::TestDocument& d) {
          // An unbounded flow keeps the rows from being moved to another page.
          PageFlow page = UnboundedFlow(d.page());
          DrawUnitAchievementBars(page, d.font(), rows->array, c.scope);
        });
    // The first row at 100 fills its whole track; the second at 40 fills 0.4 of it.
    ExpectRects(FilledRects(test::UncompressedPdfText(pdf)),
                {{Silver, Left, bottom(0), Track, Thick},
                 {c.colour, Left, bottom(0), Track, Thick},
                 {Silver, Left, bottom(1), Track, Thick},
                 {c.colour, Left, bottom(1), Track * 0.4f, Thick}},
                "achievement rows");
    const auto texts = test::TextsOnPage(pdf);
    for (const ExpectedText& want : c.texts) {
      const test::PlacedText* placed = test::FindText(texts, want.text);
      ASSERT_NE(placed, nullptr) << want.text;
      // A label starts more than 3 points right of the bullet column at 69.5808 and ends before
      // the track, which begins at 127.165.
      EXPECT_GT(placed->left, 69.5808 + 3) << "after the bullet: " << want.text;
      EXPECT_LT(placed->right, 124.7656 + 1) << want.text;
      EXPECT_NEAR(placed->bottom, want.bottom, 3) << want.text;
    }
    EXPECT_EQ(test::FindText(texts, c.absent), nullptr) << c.absent;
    const auto bullets = std::count_if(texts.begin(), texts.end(), [](const test::PlacedText& t) {
      // rfind at 0 is a starts-with test. One bullet per row is expected even in the unit case,
      // where the second row's label is the bullet alone.
      return t.text.rfind("·", 0) == 0 && t.left < 69.5808 + 3 && t.left > 69.5808 - 0.5;
    });
    EXPECT_EQ(bullets, 2) << "a middle dot at the left of each row";
  }
  const JsonTree empty = Parse("[]");
  const std::string pdf = DrawAndSave(
      [&](test::TestDocument& d) {
        PageFlow page = UnboundedFlow(d.page());
        DrawUnitAchievementBars(page, d.font(), empty->array, SectionScope::Unit);
      });
  // An empty list draws no rectangle at all, not even a track.
  EXPECT_TRUE(FilledRects(test::UncompressedPdfText(pdf)).empty());
}

// ---- Course progress ----

TEST(CourseLabel, TheRuleOfItsThreeCases) {
  // The expected lefts fit E - width / 2 clamped into 50 .. 1113 - width: 1159 - 100 = 1059 is cut
  // back to 913, while 54.15 - 100, -4 and NaN all land on 50.
  const struct {
    float lineEnd;
    float width;
    float left;
  } cases[] = {
      {693.8f, 200, 593.8f},      // centred on E
      {1159.0f, 200, 913.0f},     // end_rate 100: right edge at 1113
      {54.15f, 200, 50.0f},       // end_rate 5: the full width before E passes the left edge
      {-4.0f, 0, 50.0f},          // missing rates and an empty label
      {std::nanf(""), 200, 50.0f},
      {INFINITY, 200, 913.0f},
  };
  // FLOAT_EQ allows a few units in the last place, so the rule must come out almost exactly.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(CourseLabelLeft(c.lineEnd, c.width), c.left) << c.lineEnd;
}

// The leftmost and rightmost columns with a pixel that is not the background in rows
// `top` .. `bottom`; {-1, -1} when there is none.
std::pair<int, int> InkColumns(const test::PngPixels& pixels, int top, int bottom, std::uint32_t background) {
  std::pair<int, int> columns{-1, -1};
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      if (pixels.at(x, y) == background) continue;
      // first is kept as a minimum and second as a maximum; both stay -1 when every pixel is
      // background.
      if (columns.first < 0 || x < columns.first) columns.first = x;
      columns.second = std::max(columns.second, x);
    }
  }
  return columns;
}

TEST_F(TermCharts, CourseProgressMarkersLineAndLabel) {
  const std::optional<ChartFont> font = CreateFontOfFamily("맑은 고딕", 25.0f, FontStyle::Regular);
  ASSERT_TRUE(font) << "a stand-in for 맑은 고딕 is installed (fonts-nanum)";
  // The scratch canvas is used only to measure the label in the font the chart uses.
  ChartCanvas scratch(10, 10);
  ChartGraphics measuring(scratch);
  const struct {
    const char* courseInfo;
    int startMarker;
    int courseMarker;
    int lineFrom;
    int lineTo;
    // The line ends in these cases fit 11.63 x rate - 4 and the markers 11.63 x rate - 9: 60 gives
    // 693.8 (column 693) and marker 688; 0 gives a marker at -9, off the canvas.
    float lineEnd;  // E, for the label rule
  } cases[] = {
      {R"({"start_rate": 20, "end_rate": 60, "progress_unit": "연립일차방정식"})", 223, 688, 228, 693, 693.8f},
      {R"({"start_rate": 0, "end_rate": 100, "progress_unit": "일차함수와 그래프"})", -9, 1154, -4, 1159, 1159.0f},
      {R"({"start_rate": 60, "end_rate": 5, "progress_unit": "유리수"})", 688, 49, 693, 54, 54.15f},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(folders_.reportFolder());
    const JsonTree info = Parse(c.courseInfo);
    const std::string pdf =
        DrawAndSave([&](test::TestDocument& d) { DrawCourseProgress(d.doc(), d.page(), info->object); });
    const test::PngPixels pixels = test::ReadPngPixels(Output("course_progress.png"));
    ASSERT_EQ(pixels.width, 1181);
    // A marker left of the canvas cannot be checked.
    if (c.startMarker >= 0) {
      EXPECT_EQ(pixels.at(c.startMarker, 68), Green) << c.courseInfo;
      EXPECT_EQ(pixels.at(c.startMarker + 1, 69), Green) << c.courseInfo;
      EXPECT_EQ(pixels.at(c.startMarker, 67), White) << c.courseInfo;
      EXPECT_EQ(pixels.at(c.startMarker, 70), White) << c.courseInfo;
    }
    EXPECT_EQ(pixels.at(c.courseMarker, 68), Purple) << c.courseInfo;
    EXPECT_EQ(pixels.at(c.courseMarker + 1, 69), Purple) << c.courseInfo;
    // A 5 pixel line on row 78: rows 76 to 79 covered, 74 and 81 clear; its ends at
    // whole pixels.
    const int from = std::min(c.lineFrom, c.lineTo);
    const int to = std::max(c.lineFrom, c.lineTo);
    for (const int y : {76, 79}) {
      // The line that starts at -4 is cut off at column 0. to - 1 is covered and to is white, so
      // the line ends on a whole pixel.
      EXPECT_EQ(pixels.at(std::max(from, 0), y), 0xFFFF0000u) << c.courseInfo << " row " << y;
      EXPECT_EQ(pixels.at(to - 1, y), 0xFFFF0000u) << c.courseInfo << " row " << y;
    }
    if (from > 0) {
      EXPECT_EQ(pixels.at(from - 1, 77), White) << c.courseInfo;
    }
    EXPECT_EQ(pixels.at(to, 77), White) << c.courseInfo;
    // The midpoint column on rows 74 and 81 bounds the line's thickness.
    EXPECT_EQ(pixels.at((from + to) / 2, 74), White) << c.courseInfo;
    EXPECT_EQ(pixels.at((from + to) / 2, 81), White) << c.courseInfo;

    const float width = MeasureTextWidth(measuring, *font, GetTextField(info->object, "progress_unit"));
    const float left = CourseLabelLeft(c.lineEnd, width);
    // From row 100 down, only the label draws anything.
    const auto [first, last] = InkColumns(pixels, 100, pixels.height - 1, White);
    // One pixel of slack on each side allows for smoothed glyph edges.
    EXPECT_GE(first, static_cast<int>(left) - 1) << c.courseInfo;
    EXPECT_LE(last, static_cast<int>(left + width) + 1) << c.courseInfo;
    // Ink wider than half the measured width shows that the label was actually drawn, not just
    // kept inside its bounds.
    EXPECT_GT(last - first, width / 2) << c.courseInfo << ": the label is drawn";

    const auto placements = test::ImagePlacements(pdf);
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_NEAR(placements[0].left, 263.9273, 0.001);
    EXPECT_NEAR(placements[0].bottom + placements[0].height, 642.6971, 0.001);
  }
}

// With the start marker's picture gone, the course marker and the line are still drawn.
TEST_F(TermCharts, CourseProgressWithoutItsPictures) {
  std::filesystem::remove(images_ + "start_point.png");
  // Text reads as decimal numbers only ("nan" reads as 0); an overflowing one is infinite.
  const JsonTree infinite = Parse(R"({"start_rate": "1e999", "end_rate": 50})");
  DrawAndSave([&](test::TestDocument& d) { DrawCourseProgress(d.doc(), d.page(), infinite->object); });
  const test::PngPixels pixels = test::ReadPngPixels(Output("course_progress.png"));
  // The course marker at 50: 11.63 x 50 - 9 = 572.5, so column 572.
  EXPECT_EQ(pixels.at(10, 77), White) << "no line from a start that is infinite";
  EXPECT_EQ(pixels.at(572, 68), Purple) << "the course marker at trunc(581.5 - 9)";

  // An end rate of 1e30 puts the line end far past the canvas; the line still reaches column 1170.
  const JsonTree far = Parse(R"({"start_rate": 10, "end_rate": 1e30})");
  DrawAndSave([&](test::TestDocument& d) { DrawCourseProgress(d.doc(), d.page(), far->object); });
  EXPECT_EQ(test::ReadPngPixels(Output("course_progress.png")).at(1170, 77), 0xFFFF0000u)
      << "an end far beyond the track: the line runs off the canvas";

  // Without the course_progress background, nothing is placed and no file is written.
  std::filesystem::remove(images_ + "course_progress.png");
  std::filesystem::remove_all(folders_.reportFolder());
  const JsonTree info = Parse(R"({"start_rate": 10, "end_rate": 50})");
  const std::string pdf =
      DrawAndSave([&](test::TestDocument& d) { DrawCourseProgress(d.doc(), d.page(), info->object); });
  EXPECT_TRUE(test::ImagePlacements(pdf).empty());
  EXPECT_FALSE(std::filesystem::exists(Output("course_progress.png")));
}

// ---- Behaviour areas and radar ----

TEST(RadarVertices, OnePointFourTwoPixelsPerPercent) {
  // From the centre (241, 197) at 1.42 pixels per percent, the axes are up, right, down and left:
  // 100 up gives 197 - 142 = 55, 50 right gives 241 + 71 = 312, 25 down gives 232.5, and 0 stays
  // on the centre.
  const std::array<PointF, RadarAxes> vertices = RadarVertices({100, 50, 25, 0});
  const PointF expected[] = {{241, 55}, {312, 197}, {241, 232.5f}, {241, 197}};
  for (std::size_t k = 0; k < RadarAxes; ++k) {
    EXPECT_FLOAT_EQ(vertices[k].x, expected[k].x) << k;
    EXPECT_FLOAT_EQ(vertices[k].y, expected[k].y) << k;
  }
}

TEST_F(TermCharts, BehaviourRowsAndChartPlacement) {
  // The centres of the count and rate columns, where the centred texts are checked.
  constexpr double CountCentre = (325.1104 + 365.8992) / 2;
  constexpr double RateCentre = (368.2985 + 409.0873) / 2;
  constexpr double Pitch = 15.599444;
  const struct {
    const char* list;
    std::vector<ExpectedText> texts;
  } cases[] = {
      {R"([{"exam_cnt": 12, "achieve_rate": 87.456, "avg_rate": 99}, {"exam_cnt": "7"}])",
       {{"12", CountCentre, 321.1086, true},
        {"87.46", RateCentre, 321.1086, true},
        {"7", CountCentre, 321.1086 - Pitch, true},
        {"0.00", RateCentre, 321.1086 - Pitch, true}}},
      // Five elements: five rows, the radar takes the first four.
      {R"([{"exam_cnt": 1}, {"exam_cnt": 2}, {"exam_cnt": 3}, {"exam_cnt": 4}, {"exam_cnt": 5, "achieve_rate": 5}])",
       {{"1", CountCentre, 321.1086, true}, {"5", CountCentre, 321.1086 - 4 * Pitch, true},
        {"5.00", RateCentre, 321.1086 - 4 * Pitch, true}}},
      {R"([])", {}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(folders_.reportFolder());
    const JsonTree list = Parse(c.list);
    const std::string pdf = DrawAndSave([&](test::TestDocument& d) {
      DrawBehaviourAreas(d.doc(), d.page(), list->array, d.font(), SectionScope::Overall);
    });
    ExpectTexts(pdf, c.texts, 7.5f, c.list);
    if (c.texts.empty()) {
      // An empty list prints no text at all.
      EXPECT_TRUE(test::TextsOnPage(pdf).empty());
    }
    // avg_rate 99 is in the request, yet no "99.00" text is printed.
    EXPECT_EQ(test::FindText(test::TextsOnPage(pdf), "99.00"), nullptr) << "the average is never printed";
    EXPECT_TRUE(std::filesystem::exists(Output("beh_graph.png")));
    const auto placements = test::ImagePlacements(pdf);
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_NEAR(placements[0].left, 434.2804, 0.001);
    EXPECT_NEAR(placements[0].bottom + placements[0].height, 361.9071, 0.001);
  }
}

// The four corners of a 16 x 16 marker with its top-left corner at (x, y).
void ExpectMarker(const test::PngPixels& pixels, int x, int y, std::uint32_t colour, const std::string& what) {
  // A 16 x 16 marker is centred on its vertex: (241, 55) gives a top-left of (233, 47), and 232.5
  // gives 224.
  for (const auto& [dx, dy] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}}) {
    EXPECT_EQ(pixels.at(x + dx, y + dy), colour) << what << " at " << x + dx << "," << y + dy;
  }
  // The pixels just left of and above the corner are not the marker colour, so the marker starts
  // exactly there.
  EXPECT_NE(pixels.at(x - 1, y), colour) << what << " left of " << x;
  EXPECT_NE(pixels.at(x, y - 1), colour) << what << " above " << y;
}

TEST_F(TermCharts, RadarMarkersPolygonsAndScopeArtwork) {
  const struct {
    SectionScope scope;
    RadarSeries learner;
    RadarSeries average;
    std::uint32_t background;
    std::uint32_t averageMarker;
  } cases[] = {
      {SectionScope::Overall, {100, 50, 25, 0}, {0, 0, 0, 0}, White, AverageBlue},
      {SectionScope::Unit, {100, 50, 25, 0}, {0, 0, 0, 0}, UnitGrey, Teal},
  };
  for (const auto& c : cases) {
    const std::string path = BuildBehaviourChart(c.learner, c.average, c.scope).path;
    ASSERT_EQ(path, Output("beh_graph.png"));
    const test::PngPixels pixels = test::ReadPngPixels(path);
    ASSERT_EQ(pixels.width, 471);
    EXPECT_EQ(pixels.at(3, 3), c.background);
    ExpectMarker(pixels, 233, 47, Green, "learner 100 up");
    ExpectMarker(pixels, 304, 189, Green, "learner 50 right");
    ExpectMarker(pixels, 233, 224, Green, "learner 25 down");
    // The average series (all 0) stacks its markers on the centre, over the learner's
    // fourth marker: the average is drawn last.
    ExpectMarker(pixels, 233, 189, c.averageMarker, "average markers on the centre");
    // The learner's edge from (241, 55) to (312, 197), translucent red over the background.
    const std::uint32_t edge = pixels.at(276, 126);
    EXPECT_NE(edge, c.background);
    EXPECT_GT((edge >> 16) & 0xFF, (edge >> 8) & 0xFF) << "reddish";
  }
}

TEST_F(TermCharts, AveragePolygonIsDashed) {
  // Average 50 puts the top vertex at (241, 126) and the right one at (312, 197); the slope of
  // exactly 1 is why the edge crosses pixel corners.
  const std::string path = BuildBehaviourChart({0, 0, 0, 0}, {50, 50, 50, 50}, SectionScope::Overall).path;
  const test::PngPixels pixels = test::ReadPngPixels(path);
  // The edge from (241, 126) to (312, 197) runs through the corners of the pixels
  // (241 + t, 126 + t): those in a dash are covered whole, those in a gap not at all.
  int dash = 0;
  int gap = 0;
  // t runs from 12 to 59, away from the two 16-pixel markers at the ends of the edge.
  for (int t = 12; t < 60; ++t) {
    const std::uint32_t pixel = pixels.at(241 + t, 126 + t);
    dash += pixel == AverageBlue;
    gap += pixel == White;
  }
  EXPECT_GT(dash, 15);
  EXPECT_GE(gap, 3);
  // The top vertex at 126 gives a marker row of 118; the left vertex at 170 gives a marker column
  // of 162.
  ExpectMarker(pixels, 233, 118, AverageBlue, "average 50 up");
  ExpectMarker(pixels, 162, 189, AverageBlue, "average 50 left");
}

TEST_F(TermCharts, RadarWithoutMarkersOrNumbers) {
  // A series whose marker picture is missing is not drawn at all.
  std::filesystem::remove(images_ + "my_point.png");
  test::PngPixels pixels = test::ReadPngPixels(BuildBehaviourChart({100, 100, 100, 100}, {}, SectionScope::Overall).path);
  EXPECT_EQ(pixels.at(276, 126), White) << "no learner polygon";
  EXPECT_EQ(pixels.at(241, 55), White);
  ExpectMarker(pixels, 233, 189, AverageBlue, "the average is still drawn");

  // A vertex that is no number: no outline for that series, its other markers drawn.
  test::WriteSolidPng(images_ + "my_point.png", 16, 16, Green);
  pixels = test::ReadPngPixels(BuildBehaviourChart({std::nanf(""), 50, 50, 50}, {}, SectionScope::Overall).path);
  ExpectMarker(pixels, 304, 189, Green, "right");
  // (276, 232) lies on the edge from the right vertex (312, 197) to the bottom one (241, 268).
  EXPECT_EQ(pixels.at(276, 232), White) << "no learner polygon";

  // A rate far beyond any canvas: the outline still runs toward it, off the canvas.
  pixels = test::ReadPngPixels(BuildBehaviourChart({1e30f, 50, 50, 50}, {}, SectionScope::Overall).path);
  // The edges from the left and right vertices (170 and 312, 197) to the top one run
  // almost straight up.
  for (const int x : {170, 311}) {
    // With the top vertex far above the canvas, both edges cross row 100 near their lower
    // vertices, at x 170 and 311.
    const std::uint32_t edge = pixels.at(x, 100);
    EXPECT_GT((edge >> 16) & 0xFF, (edge >> 8) & 0xFF) << "an edge to the far vertex at x " << x;
  }
  // The centre column at that height is touched by neither edge.
  EXPECT_EQ(pixels.at(241, 100), White);

  std::filesystem::remove(images_ + "beh_graph.png");
  // Without the behaviour background, no chart is built and the path comes back empty.
  EXPECT_EQ(BuildBehaviourChart({}, {}, SectionScope::Overall).path, "");
}

// ---- The sections in the report ----

TEST_F(TermCharts, FirstPagesPlaceTheirChartsInOrder) {
  PdfDocument document;
  ASSERT_TRUE(CreateReportDocument(document));
  // The example request is read as raw bytes and handed on as code page 949 text, as the job reads
  // requests.
  const JobResult result = ReportJob(document, Cp949Text(test::ReadFile(VELTRA_SOURCE_DIR "/examples/term_request.json")));
  ASSERT_EQ(result.outcome, JobOutcome::Saved) << result.message;
  const std::string pdf = result.savedPath;
  EXPECT_TRUE(test::QpdfCheckClean(pdf));
  // Without page backgrounds only charts are placed: four on the overall page, three on
  // each of the four unit pages.
  EXPECT_EQ(test::ImagePages(pdf), (std::vector<int>{1, 1, 1, 1, 3, 3, 3, 5, 5, 5, 7, 7, 7, 9, 9, 9}));
  const auto placements = test::ImagePlacements(pdf);
  ASSERT_GE(placements.size(), 7u);
  const struct {
    double left;
    double top;
  } overall[] = {{139.1617, 484.3027}, {263.9273, 642.6971}, {263.9273, 510.7018}, {434.2804, 361.9071}},
    unit[] = {{139.1617, 484.3027}, {263.9273, 510.7018}, {434.2804, 361.9071}};
  // The overall page's four charts come in this order: score, course progress, difficulty and
  // behaviour, at the positions the tests above check one by one.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(placements[i].left, overall[i].left, 0.001) << i;
    EXPECT_NEAR(placements[i].bottom + placements[i].height, overall[i].top, 0.001) << i;
  }
  // A unit page has no course progress chart, so its three charts are score, difficulty and
  // behaviour.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(placements[4 + i].left, unit[i].left, 0.001) << i;
    EXPECT_NEAR(placements[4 + i].bottom + placements[4 + i].height, unit[i].top, 0.001) << i;
  }
  // The overall grade and the first unit's figures on their pages.
  EXPECT_NE(test::FindText(test::TextsOnPage(pdf, 0), "76.7"), nullptr);
  EXPECT_NE(test::FindText(test::TextsOnPage(pdf, 2), "80.7"), nullptr);
  EXPECT_TRUE(std::filesystem::exists(Output("unit_score_chart.png")));
}

}  // namespace
}  // namespace veltra
