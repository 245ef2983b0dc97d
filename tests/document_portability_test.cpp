/*
 * Builds reports with the command-line program under a fixed SOURCE_DATE_EPOCH and inspects the
 * PDFs with external tools: Ghostscript for the text, pdfinfo for the info dictionary, qpdf for
 * the trailer ID, and pdftoppm for rendered pixels. ExampleRequest swaps the example learner and
 * course for names with rarer syllables, and Build writes each report to a copy in a temporary
 * folder. ShownTexts decodes every hex string the content streams show with the program's own code
 * page 949 codec. Those texts must all appear in Ghostscript's output, which can only come from
 * the maps inside the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "paths/data_folders.h"
#include "pdfdraw/image_file.h"
#include "pdfdraw/layout_grid.h"
#include "platform/text_codec.h"
#include "support/pdf_readback.h"
#include "support/png_pixels.h"
#include "support/temp_folder.h"
#include "support/test_document.h"

namespace veltra {
namespace {

using test::RunCommand;

// A learner whose name holds a syllable only the extended code page has, and a course
// name with another.
constexpr const char* Learner = "김똠이";
constexpr const char* Course = "햏수학 2-1";
constexpr const char* FixedEpoch = "1700000000";
// The UTC form of FixedEpoch in the shape pdfinfo -isodates prints, compared with both the
// creation and modification dates.
constexpr const char* FixedEpochDate = "2023-11-14T22:13:20Z";

// The search resumes after the inserted text, so a replacement that contains `from` is not found
// again. For example, ReplaceAll("aa", "a", "ba") gives "baba" and stops.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// An example request for our learner and course.
std::string ExampleRequest(const std::string& name) {
  const std::string example = test::ReadFile(std::string(VELTRA_SOURCE_DIR "/examples/") + name);
  return ReplaceAll(ReplaceAll(example, "이서윤", Learner), "중학 수학 2-1", Course);
}

// Builds `request` with `veltra-report build` and returns the copy's path.
std::string Build(const test::TemporaryFolder& folder, const std::string& request,
                  const std::string& sourceDateEpoch = FixedEpoch, const std::string& copyName = "report.pdf") {
  // Each build uses `folder` as its data folder and writes the --output copy there, with the
  // request on standard input. EXPECT rather than ASSERT, because ASSERT cannot be used in a
  // function that returns a value; the path is returned even after a failure.
  const std::string copy = folder / copyName;
  const std::string environment = "XDG_DATA_HOME='" + folder.path() + "' SOURCE_DATE_EPOCH='" + sourceDateEpoch + "' ";
  const test::CommandResult result = RunCommand(environment + VELTRA_CLI " build --output '" + copy + "' -", request);
  EXPECT_EQ(result.exitStatus, 0) << result.out << result.err;
  return copy;
}

// Each whitespace run becomes one space, and the ends are trimmed. For example, "  a \n b " gives
// "a b", and text that is all whitespace gives "".
std::string CollapseSpaces(const std::string& text) {
  std::string collapsed = std::regex_replace(text, std::regex("\\s+"), " ");
  const auto first = collapsed.find_first_not_of(' ');
  const auto last = collapsed.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : collapsed.substr(first, last - first + 1);
}

// Every text the pages show, decoded from the content streams' code page 949 bytes by
// our own codec, not through the file's maps.
std::vector<std::string> ShownTexts(const std::string& pdf) {
  const std::string content = test::UncompressedPdfText(pdf);
  // Captures the hex operand of each Tj or ' operator. Literal-string operands are not matched.
  const std::regex shown("<([0-9a-fA-F]+)>\\s*(Tj|')");
  std::vector<std::string> texts;
  for (auto it = std::sregex_iterator(content.begin(), content.end(), shown); it != std::sregex_iterator(); ++it) {
    const std::string hex = (*it)[1];
    std::string bytes;
    // Each pair of hex digits becomes one byte; an odd trailing digit is dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    std::u16string wide;
    // A text that fails to decode is reported, but it is still added, so the comparison goes on.
    EXPECT_TRUE(WidenCp949(bytes, wide)) << hex;
    texts.push_back(Utf16ToUtf8(wide));
  }
  return texts;
}

// Ghostscript knows no Korean code tables of its own: it reads what the file maps.
std::string GhostscriptText(const std::string& pdf) {
  const test::CommandResult result =
      RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- '" + pdf + "'");
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  return result.out;
}

std::map<std::string, std::string> PdfInfo(const std::string& pdf) {
  std::map<std::string, std::string> info;
  // Each line is split at its first colon. Lines without one are skipped, and a repeated key keeps
  // its last value.
  std::istringstream lines(RunCommand("pdfinfo -isodates '" + pdf + "'").out);
  std::string line;
  while (std::getline(lines, line)) {
    const auto colon = line.find(':');
    if (colon != std::string::npos) info[line.substr(0, colon)] = CollapseSpaces(line.substr(colon + 1));
  }
  return info;
}

std::string DocumentId(const std::string& pdf) {
  const std::string trailer = RunCommand("qpdf --show-object=trailer '" + pdf + "'").out;
  std::smatch id;
  // Only the first of the two ID strings is returned, and "" when the trailer holds no
  // lowercase-hex pair.
  return std::regex_search(trailer, id, std::regex("/ID \\[ <([0-9a-f]+)> <([0-9a-f]+)> \\]")) ? id[1].str() : "";
}

TEST(DocumentText, EveryShownTextReadsBackWithoutKoreanCodeTables) {
  for (const char* example : {"score_request.json", "term_request.json"}) {
    test::TemporaryFolder folder;
    const std::string pdf = Build(folder, ExampleRequest(example));
    const std::string read = CollapseSpaces(GhostscriptText(pdf));
    EXPECT_NE(read.find(Learner), std::string::npos) << example;
    EXPECT_NE(read.find(Course), std::string::npos) << example;
    const std::vector<std::string> shown = ShownTexts(pdf);
    // More than 40 shown texts shows the content streams were actually matched, so an empty unread
    // list means something.
    EXPECT_GT(shown.size(), 40u) << example;
    std::string unread;
    for (const std::string& text : shown) {
      // Both sides are collapsed the same way, so line breaks in Ghostscript's layout do not count
      // as differences.
      if (read.find(CollapseSpaces(text)) == std::string::npos) unread += " \"" + text + "\"";
    }
    EXPECT_EQ(unread, "") << example << ": texts Ghostscript does not read back";
  }
}

TEST(DocumentInfo, NamesTheReportTheLearnerTheProgramAndTheTime) {
  const struct {
    std::string request;
    std::string title;
    std::string subject;
  } cases[] = {
      {ExampleRequest("score_request.json"), std::string("학습 평가 결과표 - ") + Learner, "평가 점수와 문항별 결과"},
      {ExampleRequest("term_request.json"), std::string("종합 학습 분석 - ") + Learner,
       "과정 종합 분석과 단원별 학습 분석"},
      {R"({"report_type": 2})", "학습 평가 결과표", "평가 점수와 문항별 결과"},
  };
  for (const auto& c : cases) {
    test::TemporaryFolder folder;
    const std::string pdf = Build(folder, c.request);
    std::map<std::string, std::string> info = PdfInfo(pdf);
    EXPECT_EQ(info["Title"], c.title);
    EXPECT_EQ(info["Subject"], c.subject);
    EXPECT_EQ(info["Creator"], "VeltraReportMaker " VELTRA_VERSION);
    EXPECT_EQ(info["CreationDate"], FixedEpochDate);
    EXPECT_EQ(info["ModDate"], FixedEpochDate);
    EXPECT_EQ(info["PDF version"], "1.4") << "soft masks and the document language are PDF 1.4";
    EXPECT_NE(test::UncompressedPdfText(pdf).find("/Lang (ko-KR)"), std::string::npos);
  }
}

TEST(DocumentInfo, DatesFollowSourceDateEpochOnlyWhenItIsOne) {
  test::TemporaryFolder folder;
  const std::string request = R"({"report_type": 2})";
  EXPECT_EQ(PdfInfo(Build(folder, request, "0"))["CreationDate"], "1970-01-01T00:00:00Z");
  // An empty value, a word, a negative number and a number with trailing characters all fall back
  // to the present time. That is checked only by comparing the ISO string lexically with the year
  // prefix given.
  for (const char* notAnEpoch : {"", "yesterday", "-1", "12x"}) {
    const std::string date = PdfInfo(Build(folder, request, notAnEpoch))["CreationDate"];
    EXPECT_GE(date, "2024") << "the present time for SOURCE_DATE_EPOCH=\"" << notAnEpoch << "\"";
  }
}

TEST(DocumentInfo, SameRequestAndSourceDateEpochGiveTheSameBytes) {
  test::TemporaryFolder first;
  test::TemporaryFolder second;
  const std::string request = ExampleRequest("term_request.json");
  const std::string pdf = Build(first, request);
  // Two different data folders give identical bytes, so the output does not depend on the folder
  // path.
  EXPECT_EQ(test::ReadFile(pdf), test::ReadFile(Build(second, request)));
  const std::string id = DocumentId(pdf);
  EXPECT_EQ(id.size(), 32u) << "an ID of 16 bytes";
  // The ID is derived from the content: another learner or another time, another ID.
  EXPECT_NE(DocumentId(Build(second, ReplaceAll(request, Learner, "김철수"), FixedEpoch, "other.pdf")), id);
  EXPECT_NE(DocumentId(Build(second, request, "1700000001", "later.pdf")), id);
}

// The question-type markers of the term report's unit pages, placed as the report places
// them on white paper and rendered at 100 dpi: every pixel is a mix of the paper, the
// marker's white ring and its blue disc, none holds black from the transparent pixels
// around the ring.
TEST(MarkerEdges, AreNotDarkenedWhenRendered) {
  constexpr int MarkerCount = 5;
  constexpr double Dpi = 100.0;
  constexpr double PointsPerInch = 72.0;
  constexpr double PageHeight = 841.89;
  constexpr float Left = 100.0f;
  constexpr float FirstTop = 700.0f;
  constexpr float Spacing = 40.0f;
  constexpr int DiscCentreX = 24;
  constexpr int DiscCentreY = 28;
  // A fringe showed up to a quarter black; rounding gives less than 2 %.
  constexpr double MostBlack = 0.05;
  const test::ScopedDataFolders folders;
  test::TemporaryFolder folder;
  test::TestDocument document;
  for (int n = 1; n <= MarkerCount; ++n) {
    // Marker n is drawn Spacing points below marker n - 1, starting Spacing below FirstTop.
    const std::string path = ArtworkPath(ArtworkSet::TermReport, "light-0" + std::to_string(n) + ".png");
    ASSERT_GT(DrawImageFile(document.doc(), document.page(), path, Left, FirstTop - Spacing * n), 0.0f);
  }
  document.SaveAndFree(folder / "markers.pdf");
  ASSERT_EQ(RunCommand("pdftoppm -r 100 -png -singlefile '" + folder / "markers.pdf" + "' '" + folder / "page" + "'")
                .exitStatus,
            0);
  const test::PngPixels page = test::ReadPngPixels(folder / "page.png");
  // 100 / 72 gives about 1.389 pixels per point.
  const double pixelsPerPoint = Dpi / PointsPerInch;
  for (int n = 1; n <= MarkerCount; ++n) {
    const std::string name = "light-0" + std::to_string(n) + ".png";
    const test::PngPixels marker = test::ReadPngPixels(ArtworkPath(ArtworkSet::TermReport, name));
    const std::uint32_t disc = marker.at(DiscCentreX, DiscCentreY);
    const int discRed = static_cast<int>(disc >> 16 & 0xFF);
    const int discBlue = static_cast<int>(disc & 0xFF);
    const float top = FirstTop - Spacing * static_cast<float>(n);
    const int x0 = static_cast<int>(std::floor(Left * pixelsPerPoint));
    const int x1 = static_cast<int>(std::ceil((Left + GridXToPoints(marker.width)) * pixelsPerPoint));
    // PDF y grows upward from the page bottom while PNG rows grow downward, so the distance from
    // the page top is used. For n = 1, top is 660, and floor((841.89 - 660) * 1.389) gives row
    // 252.
    const int y0 = static_cast<int>(std::floor((PageHeight - top) * pixelsPerPoint));
    const int y1 = static_cast<int>(std::ceil((PageHeight - top + GridHeightToPoints(marker.height)) * pixelsPerPoint));
    // The box grows by one pixel on each side, to take in any smoothing that spills past the
    // image.
    for (int y = y0 - 1; y <= y1; ++y) {
      for (int x = x0 - 1; x <= x1; ++x) {
        const std::uint32_t pixel = page.at(x, y);
        const int red = static_cast<int>(pixel >> 16 & 0xFF);
        const int blue = static_cast<int>(pixel & 0xFF);
        // pixel = white * (1 - disc - black) + disc colour * disc, on the red and blue channels.
        const double discShare = static_cast<double>(blue - red) / (discBlue - discRed);
        // Whatever red lacks beyond the disc's share is put down to black. White paper, at red 255
        // with no disc share, gives 0.
        const double black = (255.0 - red - (255.0 - discRed) * discShare) / 255.0;
        EXPECT_LT(black, MostBlack) << name << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace veltra
