/*
 * Runs the built command-line program through a shell and checks its exit statuses, its printed
 * answers and the PDFs it saves. Every run sets XDG_DATA_HOME to a temporary folder, so saved
 * reports land below that folder and the tests can find them there. The check, build, --version
 * and --help commands are exercised end to end. Request byte conversion is tested directly through
 * cli::ToBlockText.
 */
#include <gtest/gtest.h>

#include <optional>

#include "cli/request_input.h"

#include "support/pdf_readback.h"
#include "support/temp_folder.h"

namespace veltra {
namespace {

using test::RunCommand;

// Builds a shell line with the environment assignment in front; VELTRA_CLI is joined as an
// adjacent string literal. The roaming path is wrapped in single quotes, so spaces in it survive
// the shell.
std::string Cli(const std::string& arguments, const std::string& roaming) {
  return "XDG_DATA_HOME='" + roaming + "' " VELTRA_CLI " " + arguments;
}

// UnitList(3) gives "[{},{},{}]". Any count of 1 or less still gives one element, "[{}]".
std::string UnitList(int units) {
  std::string list = "[{}";
  for (int k = 1; k < units; ++k) list += ",{}";
  return list + "]";
}

struct CheckCase {
  std::string request;
  int status;
  std::string answer;
};

// report_type is accepted as a number or as a numeric string. An unknown type exits with 2, while
// malformed JSON, a top-level array and a unit_list over 200 entries exit with 1. The fifth case
// has three bytes before the object and still parses, but the sixth case's leading bytes make the
// request invalid JSON.
TEST(Cli, CheckNamesTheReportInWordsScriptsCanRelyOn) {
  test::TemporaryFolder roaming;
  const CheckCase cases[] = {
      {R"({"report_type": 2})", 0, "score report\n"},
      {R"({"report_type": "4"})", 0, "term report\n"},
      {R"({"report_type": 7})", 2, "no report for report_type 7\n"},
      {R"({"report_type": 2,})", 1, "invalid request: not valid JSON\n"},
      {"\xEF\xBB\xBF{\"report_type\": 2}", 0, "score report\n"},
      {"\xFF\xFE{}", 1, "invalid request: not valid JSON\n"},
      {R"([2])", 1, "invalid request: not a JSON object\n"},
      {R"({"report_type": 4, "unit_list": )" + UnitList(201) + "}", 1,
       "invalid request: too large: unit_list holds 201 units, at most 200\n"},
  };
  for (const CheckCase& c : cases) {
    const test::CommandResult result = RunCommand(Cli("check -", roaming.path()), c.request);
    EXPECT_EQ(result.exitStatus, c.status) << c.request;
    EXPECT_EQ(result.out, c.answer) << c.request;
  }
  // check only reads and answers, so the data folder below XDG_DATA_HOME must not be created.
  EXPECT_FALSE(std::filesystem::exists(roaming / "brisquel")) << "check writes nothing";
}

TEST(Cli, BuildPrintsTheSavedPathLastAndCopiesOnRequest) {
  test::TemporaryFolder roaming;
  const std::string copy = roaming / "learner.pdf";
  const test::CommandResult result =
      RunCommand(Cli("build -o '" + copy + "' " VELTRA_SOURCE_DIR "/examples/score_request.json", roaming.path()));
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  // The fixed location of a saved score report below XDG_DATA_HOME. The -o copy must match it byte
  // for byte, and the path must be the last line printed.
  const std::string saved = roaming.path() + "/brisquel/veltra/report/score_report.pdf";
  EXPECT_TRUE(result.out.ends_with(saved + "\n")) << result.out;
  EXPECT_EQ(test::ReadFile(copy), test::ReadFile(saved));
  EXPECT_TRUE(test::QpdfCheckClean(saved));
}

TEST(Cli, BuildReadsCodePage949AsTheSharedBlockHoldsIt) {
  test::TemporaryFolder roaming;
  // "이서윤" in code page 949.
  const std::string request = "{\"report_type\": 2, \"user_info\": {\"user_name\": \"\xC0\xCC\xBC\xAD\xC0\xB1\"}}";
  // "-" makes build read the request from standard input, and --encoding cp949 selects how those
  // bytes are read.
  const test::CommandResult result = RunCommand(Cli("build --encoding cp949 -", roaming.path()), request);
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  const auto texts = test::TextsOnPage(roaming.path() + "/brisquel/veltra/report/score_report.pdf");
  EXPECT_NE(test::FindText(texts, "이서윤"), nullptr);
}

TEST(Cli, AByteTheCodePageLacksCostsOnlyItself) {
  test::TemporaryFolder roaming;
  // 0x80 starts no character of code page 949: once in the name, once in a comment.
  const std::string request =
      "{\"report_type\": 2, \"user_info\": {\"user_name\": \"\xC0\xCC\x80\xBC\xAD\"},"
      " \"comment\": \"\xFF\", \"test_result\": {\"score\": 85, \"exam_cnt\": 20}}";
  const test::CommandResult result = RunCommand(Cli("build --encoding cp949 -", roaming.path()), request);
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  const auto texts = test::TextsOnPage(roaming.path() + "/brisquel/veltra/report/score_report.pdf");
  // "?" takes the place of the unknown byte, and the syllables after it still decode. The score
  // and item count after the bad comment byte are still printed.
  for (const char* shown : {"이?서", "85.00점", "20문항"}) EXPECT_NE(test::FindText(texts, shown), nullptr) << shown;
}

// Values given as strings are read as decimal numbers only. Hex floats, "nan" and hex integers
// each show as zero rather than as 64, NaN or 16.
TEST(Cli, NumbersInTextAreDecimalOnly) {
  test::TemporaryFolder roaming;
  const std::string request =
      R"({"report_type": 2, "test_result": {"score": "0x1p6", "answer_rate": "nan", "exam_cnt": "0x10"}})";
  ASSERT_EQ(RunCommand(Cli("build -", roaming.path()), request).exitStatus, 0);
  const auto texts = test::TextsOnPage(roaming.path() + "/brisquel/veltra/report/score_report.pdf");
  for (const char* shown : {"0.00점", "0.00%", "0문항"}) EXPECT_NE(test::FindText(texts, shown), nullptr) << shown;
  for (const char* hidden : {"64.00점", "nan%"}) EXPECT_EQ(test::FindText(texts, hidden), nullptr) << hidden;
}

// Exit statuses: 2 for an unknown report type, 1 for an invalid request or an unreadable file, and
// 64 for a missing argument, an unknown command or an unknown encoding. Only the start of standard
// error is compared.
TEST(Cli, BuildStatusesAndMessages) {
  test::TemporaryFolder roaming;
  const struct {
    std::string arguments;
    std::string input;
    int status;
    std::string errorStart;
  } cases[] = {
      {"build -", R"({"report_type": 3})", 2, "no report for report_type 3"},
      {"build -", "nonsense", 1, "invalid request: not valid JSON"},
      {"build -", R"({"report_type": 4, "unit_list": )" + UnitList(5000) + "}", 1,
       "invalid request: too large: unit_list holds 5000 units, at most 200"},
      {"build /nonexistent/request.json", "", 1, "veltra-report: cannot read"},
      {"build", "", 64, "veltra-report: no request file given"},
      {"frobnicate x", "", 64, "veltra-report: unknown command"},
      {"build --encoding latin1 -", "", 64, "veltra-report: unknown encoding"},
  };
  for (const auto& c : cases) {
    const test::CommandResult result = RunCommand(Cli(c.arguments, roaming.path()), c.input);
    EXPECT_EQ(result.exitStatus, c.status) << c.arguments;
    EXPECT_TRUE(result.err.starts_with(c.errorStart)) << c.arguments << ": " << result.err;
  }
  EXPECT_EQ(RunCommand(Cli("--version", roaming.path())).exitStatus, 0);
  // --help must print the usage line for build; --version must only succeed.
  EXPECT_NE(RunCommand(Cli("--help", roaming.path())).out.find("Usage: veltra-report build"), std::string::npos);
}

// send hands code page 949 bytes on as build reads them (the window replaces those the
// code page lacks); only what would cut the request short or cannot be converted stops it.
TEST(Cli, SendPassesCodePage949BytesOnAndStopsOnlyWhatCannotGoIntoTheBlock) {
  const struct {
    std::string bytes;
    cli::RequestEncoding encoding;
    std::optional<std::string> block;
    std::string errorStart;
  } cases[] = {
      {"{\"c\": \"\xC0\xCC\x80\xFF\"}", cli::RequestEncoding::Cp949, "{\"c\": \"\xC0\xCC\x80\xFF\"}", ""},
      {"{\"c\": \"\xC0\"}", cli::RequestEncoding::Cp949, "{\"c\": \"\xC0\"}", ""},
      {std::string("{}\0x", 4), cli::RequestEncoding::Cp949, std::nullopt, "the request holds a 0 byte at offset 2"},
      {"{\"c\": \"\xEC\x9D\xB4\"}", cli::RequestEncoding::Utf8, "{\"c\": \"\xC0\xCC\"}", ""},
      {"{\"c\": \"\xF0\x9F\x98\x80\"}", cli::RequestEncoding::Utf8, std::nullopt, "code page 949 has no character"},
      {"{\"c\": \"\x80\"}", cli::RequestEncoding::Utf8, std::nullopt, "the request is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    std::string error;
    // A failure returns nullopt and an error message. Cp949 input passes through unchanged, even
    // bytes the code page lacks. UTF-8 input is converted, and a 0 byte is refused with its
    // offset: in "{}\0x" it sits at offset 2.
    EXPECT_EQ(cli::ToBlockText(c.bytes, c.encoding, error), c.block) << c.bytes;
    // Every string starts with "", so for the successful rows only the returned block is actually
    // checked.
    EXPECT_TRUE(error.starts_with(c.errorStart)) << c.bytes << ": " << error;
  }
}

}  // namespace
}  // namespace veltra
