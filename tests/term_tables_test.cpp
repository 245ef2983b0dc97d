/*
 * Tests the term-report list tables, mentor boxes, unit header and whole-report pages by drawing
 * into a PDF and reading back the placed words, filled rectangles and images. Expected positions
 * are worked out in grid pixels and turned into PDF points with scale factors written out here. A
 * word's height above its text box bottom is measured by drawing a reference word at a known
 * bottom and comparing with it. Every list layout is one ListCase, and the full-list and
 * empty-list tests both walk the same cases. Title pictures are written into scoped data folders
 * before drawing, with widths chosen so the read-back images can be told apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "json/json_parse.h"
#include "platform/text_codec.h"
#include "job/report_job.h"
#include "support/pdf_readback.h"
#include "support/temp_folder.h"
#include "support/test_request.h"
#include "support/test_document.h"
#include "pdfdraw/page_flow.h"
#include "pdfdraw/text_box.h"
#include "term_report/mentor_boxes.h"
#include "term_report/mentor_sample_text.h"
#include "term_report/pattern_tables.h"
#include "term_report/unit_header.h"
#include "term_report/unit_study_counts.h"
#include "term_report/unit_tables.h"

namespace veltra {
namespace {

using test::Parse;
using test::DrawAndSave;

// The layout grid, written out here so that the expectations do not lean on the code
// under test.
constexpr double GridScaleX = 4.167814593;
constexpr double GridScaleY = 4.166815142;
// Grid x to points by division, e.g. grid x 200 is about 47.99 points.
double XPoints(double gridX) { return gridX / GridScaleX; }
double HeightPoints(double gridHeight) { return gridHeight / GridScaleY; }
// Grid y counts down from the top of a 3508-pixel page, while PDF y counts up from the bottom, so
// PageY(500) = 3008 / 4.1668, about 721.89 points.
double PageY(double gridY) { return (3508.0 - gridY) / GridScaleY; }

// The flow y, in grid pixels from the top, that every titled list is drawn from.
constexpr float FlowStart = 500.0f;
// Title top to the first band top, band height, and the gap below the last band.
constexpr double TitledListFrame = 30.0 + 15.595703125 + 50.0;

// One filled rectangle read back from the content stream, in points.
struct Stripe {
  double grey;  // the red component: 1 for white, 0.94902 for light grey
  double left;
  double bottom;
  double width;
  double height;
};

// Filled rectangles with their fill colours, in drawing order.
std::vector<Stripe> Stripes(const std::string& content) {
  // Matches an "r g b rg" fill colour, then "x y w h re", then "f", each on its own line; only the
  // red component is captured, and x and y may be negative. A rectangle with other operators
  // between these lines does not match.
  static const std::regex fill(R"(([\d.]+) [\d.]+ [\d.]+ rg\n(-?[\d.]+) (-?[\d.]+) ([\d.]+) ([\d.]+) re\nf\n)");
  std::vector<Stripe> stripes;
  for (auto it = std::sregex_iterator(content.begin(), content.end(), fill); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // The groups come in Stripe's field order: red, left, bottom, width, height.
    stripes.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5])});
  }
  return stripes;
}

// Creates the term report picture folder under the scoped program data folder, so WritePng can
// write into it, and returns its path with a trailing slash.
std::string ImageFolder(const test::ScopedDataFolders& folders) {
  const std::string folder = folders.programData() + "/report/image/term_report/";
  std::filesystem::create_directories(folder);
  return folder;
}

// Pictures told apart by their widths in grid pixels.
int PixelWidth(const test::ImagePlacement& placement) {
  // Scales the placed width back to grid pixels and rounds it, so a 300-pixel picture reads as 300
  // despite the point conversion.
  return static_cast<int>(std::lround(placement.width * GridScaleX));
}

constexpr int TitleWidthPx = 300;
constexpr int TitleHeightPx = 120;

enum class Format { Count, Rate };
// One numeric column: its JSON key, how its value prints, and the cell's left and right grid x,
// used to check centring.
struct ColumnCase {
  const char* key;
  Format format;
  double leftPx;  // where the cell lies on the grid
  double rightPx;
};

// Every member a list row or an average column reads; the rate cells print 33.33
// (33.335 as a float) and 10.02 (10.025 as a float, where a double gives 10.03).
// Counts stay short: a count of -1 prints 4294967295, wider than a cell, and the text
// rectangle drops a word it cannot fit.
std::string Rows(const std::string& nameKey, const std::vector<ColumnCase>& columns) {
  // The two rows get distinct names under nameKey, so each row's name can be found on its own.
  std::string rows[2] = {"{\"" + nameKey + "\": \"가나다\"", "{\"" + nameKey + "\": \"라마바\""};
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const std::string key = std::string(",\"") + columns[c].key + "\": ";
    if (columns[c].format == Format::Rate) {
      rows[0] += key + "33.335";
      rows[1] += key + "10.025";
    } else {
      // Count column c gets 10 + c in row 0 and 20 + c in row 1, so every count cell is a
      // different string; column 2 prints 12 and 22.
      rows[0] += key + std::to_string(10 + c);
      rows[1] += key + std::to_string(20 + c);
    }
  }
  // pat_rate is added only when no column has already written it, so the key never appears twice
  // in a row.
  const bool hasPatRate = rows[0].find("\"pat_rate\"") != std::string::npos;
  // These trailing members are the ones the average column reads; their means are the strings in
  // unitAverages and patternAverages.
  rows[0] += std::string(hasPatRate ? "" : ",\"pat_rate\": 10") +
             ",\"study_pat\": 1, \"dif1_rate\": 0.045, \"dif2_rate\": 3, \"dif3_rate\": 5, \"dif4_rate\": 7}";
  rows[1] += std::string(hasPatRate ? "" : ",\"pat_rate\": 20") +
             ",\"study_pat\": 2, \"dif1_rate\": 0.045, \"dif2_rate\": 4, \"dif3_rate\": 6, \"dif4_rate\": 8}";
  return "[" + rows[0] + "," + rows[1] + "]";
}

// The strings the values from Rows are expected to print as, in column order.
std::vector<std::string> RowTexts(std::size_t row, const std::vector<ColumnCase>& columns) {
  std::vector<std::string> texts;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].format == Format::Rate) {
      texts.push_back(row == 0 ? "33.33" : "10.02");
    } else {
      texts.push_back(std::to_string((row == 0 ? 10 : 20) + c));
    }
  }
  return texts;
}

// Draws a list with flow y 500 (a fixed table ignores it) and returns the next flow y,
// or NAN for a fixed table.
using DrawList = std::function<float(test::TestDocument&, const JsonArray&)>;

// One list layout: how to draw it, its title picture, the stripe geometry, the column cells and
// the expected averages.
struct ListCase {
  const char* name;
  DrawList draw;
  const char* titleFile;  // nullptr for a fixed table
  const char* nameKey;
  std::vector<ColumnCase> columns;
  // Stripe left and right, in grid x.
  double bandLeftPx;
  double bandRightPx;
  double firstTop;  // points
  // Stripe height in points.
  double bandHeight;
  // Points from a stripe's bottom up to its row's text box bottom.
  double baselineOffset;
  // Points from one stripe top to the next.
  double rowStep;
  // Grid x where the row name starts.
  double nameLeftPx;
  std::vector<std::string> averages;  // top to bottom, empty when there is no column
  // Grid y of the first average's baseline; each further average lies 56 grid pixels lower.
  double averageFirstBaselinePx;
};

std::vector<ListCase> ListCases() {
  const std::vector<ColumnCase> unitColumns = {{"sunit_cnt", Format::Count, 0, 0},
                                               {"pat_cnt", Format::Count, 0, 0},
                                               {"exam_cnt", Format::Count, 0, 0},
                                               {"achieve_rate", Format::Rate, 0, 0}};
  // Fills each column's cell bounds from cells, in order; cells needs at least as many entries as
  // columns.
  auto withCells = [](std::vector<ColumnCase> columns, std::vector<std::pair<double, double>> cells) {
    for (std::size_t c = 0; c < columns.size(); ++c) std::tie(columns[c].leftPx, columns[c].rightPx) = cells[c];
    return columns;
  };
  const auto wideUnitCells = withCells(unitColumns, {{695, 855}, {880, 1040}, {1065, 1225}, {1250, 1410}});
  // A titled list's first stripe top lies 30 points below the flow y, about 691.89 points on the
  // page.
  const double titledTop = PageY(FlowStart) - 30.0;
  const double titledBand = 15.595703125;
  // 65 grid pixels is about 15.60 points.
  const double step65 = HeightPoints(65);
  // Means of the two rows from Rows: study_pat (1 + 2) / 2 = 1.50, pat_rate (10 + 20) / 2 = 15.00,
  // dif1_rate 0.045 prints 0.05, then 3.50, 5.50 and 7.50.
  const std::vector<std::string> unitAverages = {"1.50", "15.00", "0.05", "3.50", "5.50", "7.50"};
  const std::vector<std::string> patternAverages = {"15.00", "0.05", "3.50", "5.50", "7.50"};
  // Adapts a titled drawer, which takes the document, a page flow, the font, the rows and a flow
  // y, to DrawList; every call makes a fresh unbounded flow on the test page.
  const auto flow = [](auto draw) {
    return [draw](test::TestDocument& d, const JsonArray& rows) {
      PageFlow page = UnboundedFlow(d.page());
      return draw(d.doc(), page, d.font(), rows, FlowStart);
    };
  };
  return {
      {"units", [](test::TestDocument& d, const JsonArray& rows) {
         PageFlow page = UnboundedFlow(d.page());
         DrawUnitListTable(page, d.font(), rows);
         // The fixed tables take no flow y, so the lambda returns NAN to mark that nothing flows
         // on.
         return NAN;
       },
       nullptr, "unit_name",
       withCells(unitColumns, {{1579, 1739}, {1764, 1924}, {1949, 2109}, {2134, 2294}}), 1085, 2280, PageY(2698),
       HeightPoints(62), HeightPoints(10), step65, 1105, {}, 0},
      {"good units", flow(DrawGoodUnitList), "good_unit_title.png", "unit_name", wideUnitCells, 200, 1398, titledTop,
       titledBand, 4.0, step65, 220, unitAverages, 675},
      {"bad units", flow(DrawBadUnitList), "bad_unit_title.png", "unit_name", wideUnitCells, 200, 1398, titledTop,
       titledBand, 4.0, step65, 220, unitAverages, 1275},
      {"study counts", flow(DrawUnitStudyCounts), "unit_study_rate_title.png", "unit_name",
       {{"examset_cnt", Format::Count, 695, 855},
        {"book_cnt", Format::Count, 880, 1040},
        {"previous_cnt", Format::Count, 1065, 1225},
        {"clinic_cnt", Format::Count, 1250, 1410}},
       200, 1398, titledTop, titledBand, 4.0, step65, 220, {}, 0},
      {"small units", [](test::TestDocument& d, const JsonArray& rows) {
         PageFlow page = UnboundedFlow(d.page());
         DrawSmallUnitListTable(page, d.font(), rows);
         return NAN;
       },
       nullptr, "sunit_name",
       {{"pat_cnt", Format::Count, 1758, 1918},
        {"exam_cnt", Format::Count, 1943, 2103},
        {"achieve_rate", Format::Rate, 2128, 2288}},
       1085, 2280, PageY(2698), HeightPoints(62), HeightPoints(10), step65, 1105, {}, 0},
      {"good question types", flow(DrawGoodPatternList), "good_pat_title.png", "pat_name",
       {{"exam_cnt", Format::Count, 1045, 1205}, {"achieve_rate", Format::Rate, 1230, 1390}}, 200, 1398, titledTop,
       titledBand, 4.0, step65, 220, patternAverages, 675},
      {"bad question types", flow(DrawBadPatternList), "bad_pat_title.png", "pat_name",
       {{"exam_cnt", Format::Count, 1040, 1200}, {"achieve_rate", Format::Rate, 1220, 1380}}, 200, 1398, titledTop,
       titledBand, 4.0, step65, 220, patternAverages, 1230},
      {"question types", flow(DrawPatternListTable), "pat_title.png", "pat_name",
       {{"exam_cnt", Format::Count, 820, 980}, {"pat_rate", Format::Rate, 1000, 1160}}, 200, 1398, titledTop,
       titledBand, 3.0, HeightPoints(66), 210, {}, 0},
  };
}

// Where poppler puts a word drawn on a given text box bottom: the same height above it
// for every word of one font and size. A reference word is drawn with DrawTextBox at
// ReferenceBottom, and the words under test are compared with it.
constexpr float ReferenceBottom = 100.0f;
// Each size gets its own word, so that references of two sizes can share one page and still be
// found apart; any other size uses the third word.
const char* ReferenceWord(float size) {
  if (size == 7.5f) return "기준";
  if (size == 6.5f) return "참고";
  return "견본";
}

void DrawReferenceWord(test::TestDocument& d, float size) {
  // A zero-height box whose top and bottom are both ReferenceBottom, from x 10 to 100 points.
  DrawTextBox(d.page(), d.font(), Cp949Text(ReferenceWord(size)), size,
              HPDF_Rect{10, ReferenceBottom, 100, ReferenceBottom}, HPDF_RGBColor{0, 0, 0}, HPDF_TALIGN_LEFT);
}

// The height of a word above its text box bottom.
double Lift(const std::vector<test::PlacedText>& texts, float size) {
  // A missing reference fails the expectation, and 0 is returned so the checks that follow still
  // run.
  const test::PlacedText* reference = test::FindText(texts, ReferenceWord(size));
  EXPECT_NE(reference, nullptr);
  return reference ? reference->bottom - ReferenceBottom : 0;
}

void ExpectOnBottom(const test::PlacedText& text, double boxBottom, double lift, const std::string& what) {
  // Subtracting the lift recovers the box bottom the word was drawn on, which must match within
  // 0.02 points.
  EXPECT_NEAR(text.bottom - lift, boxBottom, 0.02) << what;
}

TEST(ListTables, StripesCellsTitlesAveragesAndFlowOfEveryLayout) {
  for (const ListCase& c : ListCases()) {
    SCOPED_TRACE(c.name);
    test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
    // Only titled lists get a 300 by 120 title picture.
    if (c.titleFile) test::WritePng(ImageFolder(folders) + c.titleFile, TitleWidthPx, TitleHeightPx, test::PngForm::Rgba8);
    test::TemporaryFolder folder;
    const JsonTree rows = Parse(Rows(c.nameKey, c.columns));
    float next = 0;
    const std::string pdf = DrawAndSave(folder, [&](test::TestDocument& d) {
      next = c.draw(d, rows->array);
      // Row text is checked against the 7.5-point reference and averages against the 6.5-point
      // one.
      DrawReferenceWord(d, 7.5f);
      DrawReferenceWord(d, 6.5f);
    });

    const std::vector<Stripe> stripes = Stripes(test::UncompressedPdfText(pdf));
    // One stripe per row: the title picture and the words add no filled rectangles of this form.
    ASSERT_EQ(stripes.size(), 2u);
    // For the fixed unit table, the first top is PageY(2698), about 194.39 points, and the band
    // height about 14.88, giving bottoms near 179.51 and 163.91.
    const double bottoms[2] = {c.firstTop - c.bandHeight, c.firstTop - c.bandHeight - c.rowStep};
    for (int i = 0; i < 2; ++i) {
      // The first stripe is white; the second is light grey, 242 / 255, about 0.94902.
      EXPECT_NEAR(stripes[i].grey, i == 0 ? 1.0 : 242.0 / 255, 0.00001) << "white first, then light grey";
      EXPECT_NEAR(stripes[i].left, XPoints(c.bandLeftPx), 0.001);
      EXPECT_NEAR(stripes[i].width, XPoints(c.bandRightPx) - XPoints(c.bandLeftPx), 0.001);
      EXPECT_NEAR(stripes[i].bottom, bottoms[i], 0.001);
      EXPECT_NEAR(stripes[i].height, c.bandHeight, 0.001);
    }

    const auto texts = test::TextsOnPage(pdf);
    const double lift = Lift(texts, 7.5f);
    for (int i = 0; i < 2; ++i) {
      // Titled lists put row text 4 points above the stripe bottom (3 for question types); fixed
      // tables put it 10 grid pixels, about 2.40 points, above.
      const double baseline = bottoms[i] + c.baselineOffset;
      const test::PlacedText* name = test::FindText(texts, i == 0 ? "가나다" : "라마바");
      ASSERT_NE(name, nullptr);
      EXPECT_NEAR(name->left, XPoints(c.nameLeftPx), 0.6);
      ExpectOnBottom(*name, baseline, lift, "name of row " + std::to_string(i));
      const std::vector<std::string> cells = RowTexts(i, c.columns);
      for (std::size_t k = 0; k < cells.size(); ++k) {
        const test::PlacedText* cell = test::FindText(texts, cells[k]);
        ASSERT_NE(cell, nullptr) << cells[k];
        const double centre = (XPoints(c.columns[k].leftPx) + XPoints(c.columns[k].rightPx)) / 2;
        // The midpoint of the word's left and right must lie within 0.3 points of the cell's
        // midpoint.
        EXPECT_NEAR((cell->left + cell->right) / 2, centre, 0.3) << cells[k] << " centred in its cell";
        ExpectOnBottom(*cell, baseline, lift, cells[k]);
      }
    }

    const double averageLift = Lift(texts, 6.5f);
    for (std::size_t k = 0; k < c.averages.size(); ++k) {
      const test::PlacedText* average = test::FindText(texts, c.averages[k]);
      ASSERT_NE(average, nullptr) << c.averages[k];
      // Every average ends at grid x 2180, about 523.06 points.
      EXPECT_NEAR(average->right, XPoints(2180), 0.3) << c.averages[k] << " right-aligned";
      // The k-th average's baseline is 56 grid pixels below the first; good units' third average
      // sits at grid y 675 + 112 = 787.
      ExpectOnBottom(*average, PageY(c.averageFirstBaselinePx + 56.0 * static_cast<double>(k)), averageLift,
                     c.averages[k]);
    }

    // Fixed tables place no title and return NAN, so nothing below this applies to them.
    if (!c.titleFile) {
      EXPECT_TRUE(std::isnan(next));
      continue;
    }
    const std::vector<test::ImagePlacement> images = test::ImagePlacements(pdf);
    ASSERT_FALSE(images.empty());
    // The title is identified as the 300-pixel-wide picture.
    EXPECT_EQ(PixelWidth(images[0]), TitleWidthPx);
    EXPECT_NEAR(images[0].left, XPoints(200), 0.001);
    EXPECT_NEAR(images[0].bottom + images[0].height, PageY(FlowStart), 0.001) << "the title hangs from the flow y";
    // Title-to-band, band height, gap and one extra row step, turned back into grid pixels: two
    // rows give 500 + 95.5957 × 4.1668 + 65, about 963.33.
    EXPECT_NEAR(next, FlowStart + (TitledListFrame + c.rowStep) * GridScaleY, 0.01);
  }
}

// An empty list draws no stripe, word or title, and a titled list hands back its flow y unchanged.
TEST(ListTables, EmptyListsDrawNothingAndPassTheFlowOn) {
  for (const ListCase& c : ListCases()) {
    SCOPED_TRACE(c.name);
    test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
    if (c.titleFile) test::WritePng(ImageFolder(folders) + c.titleFile, TitleWidthPx, TitleHeightPx, test::PngForm::Rgba8);
    test::TemporaryFolder folder;
    const JsonTree empty = Parse("[]");
    float next = 0;
    const std::string pdf = DrawAndSave(folder, [&](test::TestDocument& d) { next = c.draw(d, empty->array); });
    EXPECT_TRUE(Stripes(test::UncompressedPdfText(pdf)).empty());
    EXPECT_TRUE(test::TextsOnPage(pdf).empty());
    EXPECT_TRUE(test::ImagePlacements(pdf).empty());
    if (c.titleFile) {
      EXPECT_NEAR(next, FlowStart, 0.001);
    }
  }
}

// One row gives 500 + 95.5957 × 4.1668, about 898.33; each further row adds the row step in grid
// pixels, 65 for good units and 66 for question types.
TEST(ListTables, OneRowReturnsAbout898AndEachFurtherRowAdds65) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  test::TemporaryFolder folder;
  // Members missing or elements of another kind still make rows.
  const JsonTree one = Parse(R"([{}])");
  // Three elements, only one of them an object, still make three rows.
  const JsonTree three = Parse(R"([7, "x", {"unit_name": "가"}])");
  DrawAndSave(folder, [&](test::TestDocument& d) {
    PageFlow page = UnboundedFlow(d.page());
    // Each expected value is counted from FlowStart, the flow y passed into that call.
    EXPECT_NEAR(DrawGoodUnitList(d.doc(), page, d.font(), one->array, FlowStart), 898.33, 0.01);
    EXPECT_NEAR(DrawGoodUnitList(d.doc(), page, d.font(), three->array, FlowStart), 898.33 + 2 * 65, 0.01);
    EXPECT_NEAR(DrawPatternListTable(d.doc(), page, d.font(), three->array, FlowStart), 898.33 + 2 * 66, 0.01);
  });
}

TEST(ListTables, MissingMembersPrintZerosAndCountsNeverASign) {
  test::TemporaryFolder folder;
  const JsonTree rows = Parse(R"([{"exam_cnt": 3}, {"pat_cnt": -1}])");
  const std::string pdf =
      DrawAndSave(folder, [&](test::TestDocument& d) {
        PageFlow page = UnboundedFlow(d.page());
        DrawSmallUnitListTable(page, d.font(), rows->array);
      });
  const auto texts = test::TextsOnPage(pdf);
  // The first three words are the first row's cells in column order: pat_cnt missing prints 0,
  // exam_cnt prints 3, and the missing achieve_rate prints 0.00.
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "0");
  EXPECT_EQ(texts[1].text, "3");
  EXPECT_EQ(texts[2].text, "0.00");
  EXPECT_EQ(test::FindText(texts, "-1"), nullptr);
}

TEST(PatternList, LampsCycleWithTheRowPosition) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  const std::string images = ImageFolder(folders);
  // Lamps told apart by their widths: light-0N is 40 + N pixels wide.
  for (int n = 1; n <= 5; ++n) {
    // Lamp N is written 40 + N pixels wide, so widths 41 to 45 name the lamps.
    test::WritePng(images + "light-0" + std::to_string(n) + ".png", 40 + n, 56, test::PngForm::Rgba8);
  }
  test::TemporaryFolder folder;
  // The rates must not pick the lamp.
  const JsonTree rows =
      Parse(R"([{"pat_rate": 100}, {"pat_rate": 0}, {}, {}, {"pat_rate": 50}, {"pat_rate": 100}, {}])");
  const std::string pdf = DrawAndSave(folder, [&](test::TestDocument& d) {
    PageFlow page = UnboundedFlow(d.page());
    DrawPatternListTable(d.doc(), page, d.font(), rows->array, FlowStart);
  });
  const std::vector<test::ImagePlacement> placements = test::ImagePlacements(pdf);
  const int expected[] = {1, 2, 3, 4, 5, 1, 2};
  // pat_title.png is not written in this test, so every placed picture is expected to be a lamp.
  ASSERT_EQ(placements.size(), std::size(expected)) << "no title picture here";
  // Flow y, less 30 points to the band top, less the band height, plus the 3-point offset for
  // question types.
  const double firstBaseline = PageY(FlowStart) - 30.0 - 15.595703125 + 3.0;
  for (std::size_t i = 0; i < placements.size(); ++i) {
    EXPECT_EQ(PixelWidth(placements[i]), 40 + expected[i]) << "row " << i;
    // Every lamp's left edge is at grid x 1170.
    EXPECT_NEAR(placements[i].left, XPoints(1170), 0.001);
    const double baseline = firstBaseline - HeightPoints(66) * static_cast<double>(i);
    // A lamp's top lies 49 grid pixels above its row's baseline.
    EXPECT_NEAR(placements[i].bottom + placements[i].height, baseline + HeightPoints(49), 0.002) << "row " << i;
  }
  // The lamp number follows the row index as index mod 5 plus 1: 12 mod 5 = 2, so 3.
  EXPECT_EQ(PatternLampNumber(12), 3);
}

// Splits at each line feed; text after the last one is not returned, which is why the expectation
// below requires a final line feed.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  EXPECT_EQ(start, text.size()) << "ends with a line feed";
  return lines;
}

TEST(MentorSampleText, BytesCharactersAndLinesInCodePage949) {
  const MentorSample& sample = MentorSampleText();
  const struct {
    const NarrowText& paragraph;
    std::size_t bytes;
    std::size_t characters;
    std::vector<std::size_t> lineBytes;
  } paragraphs[] = {{sample.a, 122, 70, {121}}, {sample.b, 121, 69, {63, 56}}, {sample.c, 122, 70, {64, 56}}};
  for (const auto& p : paragraphs) {
    EXPECT_EQ(p.paragraph.size(), p.bytes);
    std::u16string wide;
    ASSERT_TRUE(WidenCp949(p.paragraph, wide));
    EXPECT_EQ(wide.size(), p.characters);
    std::vector<std::size_t> lineBytes;
    for (const std::string& line : SplitLines(p.paragraph)) lineBytes.push_back(line.size());
    EXPECT_EQ(lineBytes, p.lineBytes);
  }
}

// Distinct line bottoms, top to bottom, of the words on a page.
std::vector<double> LineBottoms(const std::vector<test::PlacedText>& texts) {
  std::vector<double> bottoms;
  for (const test::PlacedText& text : texts) {
    if (std::none_of(bottoms.begin(), bottoms.end(), [&](double b) { return std::abs(b - text.bottom) < 1.0; })) {
      bottoms.push_back(text.bottom);
    }
  }
  // Descending order puts the top line first, since PDF y grows upward.
  std::sort(bottoms.rbegin(), bottoms.rend());
  return bottoms;
}

// One mentor box layout; both overall cases start from flow y 1500.
struct MentorCase {
  const char* name;
  int titleHeightPx;  // 0: no title picture
  std::size_t minimumLines;
  // Grid y of the first line's text box bottom.
  double firstBaselineGridY;
  double resultGridY;  // NAN: no result
  // Points; every word must start at or to the right of this x.
  double left;
  float lineSize;
};

TEST(MentorBoxes, SampleCommentBelowItsTitleLineByLine) {
  // A 100-pixel title moves both the first baseline and the returned flow y down by 100 grid
  // pixels.
  const MentorCase cases[] = {
      {"overall, 100-pixel title", 100, 5, 1680.8, 1620.8, XPoints(210), 9.0f},
      {"overall, no title", 0, 5, 1580.8, 1520.8, XPoints(210), 9.0f},
      {"unit", 0, 3, 850, NAN, XPoints(1095), 8.0f},
  };
  for (const MentorCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
    if (c.titleHeightPx > 0) {
      test::WritePng(ImageFolder(folders) + "overall_mento_title.png", 400, c.titleHeightPx, test::PngForm::Rgba8);
    }
    test::TemporaryFolder folder;
    // The objects handed in are not read.
    const JsonTree mentor = Parse(R"({"comment": "읽지 않음", "bunit_name": "읽지 않음"})");
    float result = NAN;
    const std::string pdf = DrawAndSave(folder, [&](test::TestDocument& d) {
      PageFlow page = UnboundedFlow(d.page());
      DrawReferenceWord(d, c.lineSize);
      // A NAN result selects the unit box, which takes no flow y and returns nothing.
      if (std::isnan(c.resultGridY)) {
        DrawUnitMentorBox(d.page(), d.font(), mentor->object);
      } else {
        result = DrawOverallMentorBox(d.doc(), page, d.font(), mentor->object, 1500.0f);
      }
    });
    if (!std::isnan(c.resultGridY)) {
      EXPECT_NEAR(result, c.resultGridY, 0.05);
    }
    std::vector<test::PlacedText> texts = test::TextsOnPage(pdf);
    const double lift = Lift(texts, c.lineSize);
    // The reference word is removed so that it counts as neither a line nor a character.
    std::erase_if(texts, [&](const test::PlacedText& text) { return text.text == ReferenceWord(c.lineSize); });
    EXPECT_EQ(test::FindText(texts, "읽지"), nullptr);
    ASSERT_NE(test::FindText(texts, "이번"), nullptr);
    const std::vector<double> lines = LineBottoms(texts);
    ASSERT_GE(lines.size(), c.minimumLines);
    EXPECT_NEAR(lines[0] - lift, PageY(c.firstBaselineGridY), 0.05);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      // Line pitch is the size times 6 grid pixels: 9 points gives 54 grid pixels, about 12.96
      // points, and 8 points gives about 11.52.
      EXPECT_NEAR(lines[i - 1] - lines[i], c.lineSize * 6 / GridScaleY, 0.05) << "line pitch, line " << i;
    }
    for (const test::PlacedText& text : texts) EXPECT_GT(text.left, c.left - 0.5) << text.text;
    std::string shown;
    for (const test::PlacedText& text : texts) shown += text.text;
    const MentorSample& sample = MentorSampleText();
    // The unit box shows paragraphs a and b, the overall box a, b and c; spaces and line feeds are
    // removed because the read-back words carry none.
    std::string comment = Cp949ToUtf8(std::isnan(c.resultGridY) ? sample.a + sample.b : sample.a + sample.b + sample.c);
    std::erase_if(comment, [](char ch) { return ch == ' ' || ch == '\n'; });
    EXPECT_EQ(shown, comment) << "every character, in order, even of lines a little wider than the box";
    // "잘한" starts a paragraph, so it must sit at the box's left edge.
    const test::PlacedText* lineStart = test::FindText(texts, "잘한");
    ASSERT_NE(lineStart, nullptr);
    EXPECT_NEAR(lineStart->left, c.left, 0.6) << "a paragraph begins its own line without the joining space";
  }
}

TEST(UnitHeader, NameInTheUnitCard) {
  test::TemporaryFolder folder;
  const JsonTree info = Parse(R"({"bunit_name": "일차부등식"})");
  const JsonTree none = Parse(R"({})");
  const std::string pdf = DrawAndSave(folder, [&](test::TestDocument& d) {
    DrawUnitHeader(d.page(), d.font(), info->object);
    DrawUnitHeader(d.page(), d.font(), none->object);
    DrawReferenceWord(d, 8.0f);
  });
  const auto texts = test::TextsOnPage(pdf);
  // The name plus the 8-point reference word; the object without a name adds nothing.
  ASSERT_EQ(texts.size(), 2u) << "nothing for a missing name";
  const test::PlacedText* name = test::FindText(texts, "일차부등식");
  ASSERT_NE(name, nullptr);
  EXPECT_NEAR(name->left, XPoints(290), 0.6);
  // The name's box bottom is at grid y 1240.
  ExpectOnBottom(*name, PageY(1240), Lift(texts, 8.0f), "name");
}

// Converts the request to code page 949, runs the whole report job and returns the saved PDF's
// path; a failed job reports its message.
std::string BuildTermPdf(const std::string& utf8Request) {
  PdfDocument document;
  EXPECT_TRUE(CreateReportDocument(document));
  const JobResult result = ReportJob(document, Cp949Text(utf8Request));
  EXPECT_EQ(result.outcome, JobOutcome::Saved) << result.message;
  return result.savedPath;
}

// Flow y after a titled list of rows rows; an empty list leaves it unchanged. Two rows from 500
// give 500 + 398.33 + 65, about 963.33.
double NextFlow(double flowY, std::size_t rows, double rowStepPx) {
  return rows == 0 ? flowY : flowY + TitledListFrame * GridScaleY + rowStepPx * static_cast<double>(rows - 1);
}

TEST(TermReportPages, SecondPagesFlowFromListToList) {
  test::ScopedDataFolders folders(test::ScopedDataFolders::Artwork::Empty);
  const std::string images = ImageFolder(folders);
  const struct {
    const char* file;
    int widthPx;
  } titles[] = {{"good_unit_title.png", 301}, {"bad_unit_title.png", 302},    {"unit_study_rate_title.png", 303},
                {"overall_mento_title.png", 304}, {"good_pat_title.png", 305}, {"bad_pat_title.png", 306},
                {"pat_title.png", 307}};
  for (const auto& title : titles) test::WritePng(images + title.file, title.widthPx, 120, test::PngForm::Rgba8);
  const std::string pdf = BuildTermPdf(R"({"report_type": 4,
      "overall_info": {"good_unit_list": [{}, {}], "bad_unit_list": [],
                       "unit_study_cnt": [{}, {}, {}], "unit_list": [{"unit_name": "표의단원"}]},
      "unit_list": [{"bunit_info": {"bunit_name": "첫단원"}, "sunit_list": [{"sunit_name": "작은단원"}],
                     "good_pat_list": [{}], "bad_pat_list": [{}, {}], "pat_list": [{}]}]})");
  // Title tops in drawing order: good, (no bad), study counts, mentor; then the unit's three.
  const double good = FlowStart;
  // The bad unit list is empty, so the study counts start where the good units ended.
  const double study = NextFlow(NextFlow(good, 2, 65), 0, 65);
  const double mentor = NextFlow(study, 3, 65);
  // The unit's pattern lists start their own flow at FlowStart.
  const double goodPattern = FlowStart;
  const double badPattern = NextFlow(goodPattern, 1, 65);
  const double pattern = NextFlow(badPattern, 2, 65);
  const struct {
    int widthPx;
    double flowY;
  } expected[] = {{301, good}, {303, study}, {304, mentor}, {305, goodPattern}, {306, badPattern}, {307, pattern}};
  // The chart sections place pictures of their own on the first pages.
  std::vector<test::ImagePlacement> placements;
  for (const test::ImagePlacement& placement : test::ImagePlacements(pdf)) {
    // Only the title pictures fall between 300 and 310 pixels wide.
    if (PixelWidth(placement) > 300 && PixelWidth(placement) < 310) placements.push_back(placement);
  }
  ASSERT_EQ(placements.size(), std::size(expected));
  for (std::size_t i = 0; i < placements.size(); ++i) {
    EXPECT_EQ(PixelWidth(placements[i]), expected[i].widthPx);
    EXPECT_NEAR(placements[i].bottom + placements[i].height, PageY(expected[i].flowY), 0.01) << expected[i].widthPx;
  }
  // Page 0 holds the table's unit name, and page 2 holds the unit's header, small unit and
  // comment.
  EXPECT_NE(test::FindText(test::TextsOnPage(pdf, 0), "표의단원"), nullptr);
  const auto unitPage = test::TextsOnPage(pdf, 2);
  EXPECT_NE(test::FindText(unitPage, "첫단원"), nullptr);
  EXPECT_NE(test::FindText(unitPage, "작은단원"), nullptr);
  EXPECT_NE(test::FindText(unitPage, "이번"), nullptr) << "the unit comment";
}

}  // namespace
}  // namespace veltra
