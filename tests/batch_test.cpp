/*
 * Runs the program's batch command in a shell and checks what it leaves behind: the PDFs in the
 * output folder, the JSON-lines report, the summary on standard output, the errors on standard
 * error and the exit status. Requests come from a folder of files, a JSON-lines file or standard
 * input given as '-'. The fixture's Batch builds each command line, ScoreRequest makes one-line
 * requests from the example file, and ReadReport parses the report the command writes. The exit
 * statuses these tests expect are 0 when every request is saved, 1 when some fail, 64 for usage
 * errors and 130 after an interrupt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "json/json_parse.h"
#include "platform/text_codec.h"
#include "support/pdf_readback.h"
#include "support/temp_folder.h"

namespace veltra {
namespace {

using test::RunCommand;

// A scratch folder for one batch: the program's data, home and temporary folders all
// lie inside it.
class BatchTest : public testing::Test {
 protected:
  // Points XDG_DATA_HOME, HOME and TMPDIR into the scratch folder so the run and its workers write
  // nothing outside it. Each of these paths is wrapped in single quotes for the shell. VELTRA_CLI
  // must be a string literal, since it is joined to its neighbours at compile time. The arguments
  // are appended as given, so callers quote their own paths.
  std::string Batch(const std::string& arguments) const {
    return "XDG_DATA_HOME='" + (scratch_ / "data") + "' HOME='" + scratch_.path() + "' TMPDIR='" + scratch_.path() +
           "' " VELTRA_CLI " batch " + arguments;
  }

  // The example score report request with the learner's name and date replaced.
  static std::string ScoreRequest(const std::string& name, const std::string& date) {
    std::string request = test::ReadFile(VELTRA_SOURCE_DIR "/examples/score_request.json");
    // Replaces a string value in place. It finds the quoted key, then the first colon after it,
    // then the first quote after that colon, and swaps everything up to the next quote. For
    // "user_name": "X", only X is replaced. The field must hold a string value in the example
    // file.
    const auto replace = [&](const std::string& key, const std::string& value) {
      const std::size_t at = request.find("\"" + key + "\"");
      const std::size_t open = request.find('"', request.find(':', at)) + 1;
      request.replace(open, request.find('"', open) - open, value);
    };
    replace("user_name", name);
    replace("apply_date", date);
    // Newlines are JSON whitespace, so turning them into spaces keeps the request valid while
    // letting it fill exactly one line of a JSON-lines file or of standard input.
    std::replace(request.begin(), request.end(), '\n', ' ');
    return request;
  }

  // One line of the batch report, holding the four string fields each entry carries; output is
  // empty for a failed request.
  struct ReportLine {
    std::string input;
    std::string output;
    std::string status;
    std::string message;
  };
  // Parses the report one line at a time. Each line is converted from UTF-8 to UTF-16 for
  // JsonParse, and each field is converted back. A line that does not parse fails the current test
  // and is skipped, so the returned count covers only the lines that parsed.
  static std::vector<ReportLine> ReadReport(const std::string& path) {
    std::vector<ReportLine> lines;
    std::istringstream text(test::ReadFile(path));
    std::string line;
    while (std::getline(text, line)) {
      const JsonTree entry(JsonParse(Utf8ToUtf16(line).c_str()));
      EXPECT_TRUE(entry) << line;
      if (!entry) continue;
      const auto field = [&](const char16_t* key) { return Utf16ToUtf8(entry->object.at(key)->text); };
      lines.push_back({field(u"input"), field(u"output"), field(u"status"), field(u"message")});
    }
    return lines;
  }

  // Root of every path the tests give the command; the tests compare its whole listing to show
  // that no worker folder is left.
  test::TemporaryFolder scratch_;
};

// Sorted, because directory iteration order is unspecified and the tests compare whole lists.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// There are four files in the folder, yet the summary counts three requests, so the .txt file is
// not taken as a request. With two jobs, the broken request does not stop the other two from being
// saved, and exit status 1 marks the partly failed batch.
TEST_F(BatchTest, ABadRequestIsReportedWithItsReasonAndTheOthersAreSaved) {
  std::filesystem::create_directory(scratch_ / "requests");
  test::WriteFile(scratch_ / "requests/anna.json", ScoreRequest("안나", "2024-03-01"));
  test::WriteFile(scratch_ / "requests/broken.json", "{\"report_type\": 2,");
  test::WriteFile(scratch_ / "requests/boris.json", ScoreRequest("보리스", "2024-03-01"));
  test::WriteFile(scratch_ / "requests/notes.txt", "not a request");
  const test::CommandResult result = RunCommand(
      Batch("--jobs 2 --report '" + (scratch_ / "report.jsonl") + "' --output-dir '" + (scratch_ / "out") + "' '" +
            (scratch_ / "requests") + "'"));
  EXPECT_EQ(result.exitStatus, 1) << result.err;
  EXPECT_EQ(FilesIn(scratch_ / "out"), (std::vector<std::string>{"anna.pdf", "boris.pdf"}));
  EXPECT_NE(result.err.find("broken.json: invalid request: not valid JSON"), std::string::npos) << result.err;
  EXPECT_NE(result.out.find("3 requests: 2 saved, 1 failed"), std::string::npos) << result.out;

  std::vector<ReportLine> report = ReadReport(scratch_ / "report.jsonl");
  ASSERT_EQ(report.size(), 3u);
  // With two jobs, report lines may come in any order. Sorted by input path they run anna, boris,
  // broken, which fixes the indexes used below.
  std::sort(report.begin(), report.end(), [](const auto& a, const auto& b) { return a.input < b.input; });
  EXPECT_EQ(report[0].status, "saved");
  EXPECT_EQ(report[0].output, scratch_ / "out/anna.pdf");
  EXPECT_EQ(report[2].input, scratch_ / "requests/broken.json");
  EXPECT_EQ(report[2].status, "failed");
  EXPECT_EQ(report[2].message, "invalid request: not valid JSON");
  EXPECT_EQ(report[2].output, "");
  EXPECT_TRUE(test::QpdfCheckClean(scratch_ / "out/boris.pdf"));
  // No data folder and no worker folder stays in the scratch folder, even though XDG_DATA_HOME and
  // TMPDIR point into it.
  EXPECT_EQ(FilesIn(scratch_.path()), (std::vector<std::string>{"out", "report.jsonl", "requests"}))
      << "the workers' folders are gone";
}

// Each worker has a data folder of its own; every PDF must hold its own learner.
TEST_F(BatchTest, WorkersNeverMixLearners) {
  // Six learners are read from standard input ('-') by two jobs, and the {user_name} pattern names
  // each PDF after its learner.
  const std::vector<std::string> learners = {"가온", "나래", "다솜", "라온", "마루", "바다"};
  std::string lines;
  for (const std::string& learner : learners) lines += ScoreRequest(learner, "2024-05-05") + "\n";
  const test::CommandResult result =
      RunCommand(Batch("--jobs 2 --name '{user_name}' --output-dir '" + (scratch_ / "out") + "' -"), lines);
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  for (const std::string& learner : learners) {
    const auto texts = test::TextsOnPage(scratch_ / ("out/" + learner + ".pdf"));
    for (const std::string& other : learners) {
      // Each PDF must contain its own learner's name and none of the other five. A name found in
      // the wrong file would show that one worker's data reached another.
      EXPECT_EQ(test::FindText(texts, other) != nullptr, other == learner) << learner << ".pdf and " << other;
    }
  }
}

TEST_F(BatchTest, NamesFromThePatternAreSafeAndUnique) {
  // Two identical requests whose name holds a slash, one whose name starts with a dot and has an
  // empty date, and one with no name fields at all, written as a JSON-lines file.
  const std::string lines = ScoreRequest("이/서윤", "2024-01-02") + "\n" + ScoreRequest("이/서윤", "2024-01-02") +
                            "\n" + ScoreRequest(".숨김", "") + "\n" + "{\"report_type\": 2}\n";
  test::WriteFile(scratch_ / "class.jsonl", lines);
  const test::CommandResult result = RunCommand(
      Batch("--name '{user_name}_{apply_date}' --output-dir '" + (scratch_ / "out") + "' '" + (scratch_ / "class.jsonl") +
            "'"));
  // Exit status 0 shows that every request was saved, even the one with only report_type. The
  // expected names show the rules: '/' and a leading '.' become '_', the second identical name
  // gets '-2', and an empty date leaves a trailing '_'. The fourth request takes its name from the
  // file and line number 4.
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  // A request without the fields falls back to the name its input gives.
  EXPECT_EQ(FilesIn(scratch_ / "out"), (std::vector<std::string>{"_숨김_.pdf", "class-4.pdf", "이_서윤_2024-01-02-2.pdf",
                                                                  "이_서윤_2024-01-02.pdf"}));
}

// Every request is built by exactly one shard, under the name the whole input gives it.
TEST_F(BatchTest, ShardsCoverTheInputExactlyOnce) {
  std::string lines;
  // Whether these seven requests build does not matter here, so the command's exit status is not
  // checked; only the report entries are.
  for (int i = 0; i < 7; ++i) lines += "{\"report_type\": 9}\n";
  test::WriteFile(scratch_ / "all.jsonl", lines);
  std::multiset<std::string> inputs;
  // Shards are numbered K/N from 1. Each run writes its own report, named after K, into the same
  // output folder.
  for (const std::string shard : {"1/3", "2/3", "3/3"}) {
    const std::string report = scratch_ / ("report-" + shard.substr(0, 1) + ".jsonl");
    RunCommand(Batch("--shard " + shard + " --report '" + report + "' --output-dir '" + (scratch_ / "out") + "' '" +
                     (scratch_ / "all.jsonl") + "'"));
    const std::vector<ReportLine> lines = ReadReport(report);
    // The test expects each of the three shards to get at least two of the seven requests, as an
    // even split such as 3, 2 and 2 gives.
    EXPECT_GE(lines.size(), 2u) << shard;
    for (const ReportLine& line : lines) inputs.insert(line.input);
  }
  std::multiset<std::string> expected;
  // Inputs are named by the file and the 1-based line number within the whole file, from
  // all.jsonl:1 to all.jsonl:7, not by line within a shard. The multiset would show a request
  // reported twice.
  for (int i = 1; i <= 7; ++i) expected.insert(scratch_ / ("all.jsonl:" + std::to_string(i)));
  EXPECT_EQ(inputs, expected);
}

// Interrupted while workers are saving, the batch leaves whole PDFs only and removes
// its workers' folders.
TEST_F(BatchTest, AnInterruptedBatchLeavesNoHalfWrittenPdf) {
  std::filesystem::create_directory(scratch_ / "requests");
  // Eight requests over two jobs, so the first PDF appears while others are still to be built.
  const std::string term = test::ReadFile(VELTRA_SOURCE_DIR "/examples/term_request.json");
  for (int i = 1; i <= 8; ++i) test::WriteFile(scratch_ / ("requests/learner" + std::to_string(i) + ".json"), term);
  const std::string out = scratch_ / "out";
  // The shell starts the batch in the background and polls every 0.02 seconds until a PDF exists
  // in the output folder. It then sends SIGINT, waits for the batch and prints its exit status as
  // the last line.
  const test::CommandResult result = RunCommand(
      "sh -c '" + Batch("--jobs 2 --output-dir " + out + " " + (scratch_ / "requests")) + " & batch=$!; " +
      "until ls " + out + "/*.pdf >/dev/null 2>&1; do sleep 0.02; done; kill -INT $batch; wait $batch; echo $?'");
  EXPECT_NE(result.out.find("not made (interrupted)"), std::string::npos) << result.out;
  // 130 is 128 plus SIGINT's number, 2, the conventional status for a run ended by that signal.
  EXPECT_TRUE(result.out.ends_with("\n130\n")) << result.out;
  for (const std::string& name : FilesIn(out)) {
    // Only finished PDFs may be left: nothing but .pdf names, none starting with a dot, and each
    // one must pass the qpdf check.
    EXPECT_TRUE(name.ends_with(".pdf") && !name.starts_with(".")) << name;
    EXPECT_TRUE(test::QpdfCheckClean(out + "/" + name)) << name;
  }
  // No report was asked for, so only the two folders remain, and the worker folders are gone after
  // the interrupt too.
  EXPECT_EQ(FilesIn(scratch_.path()), (std::vector<std::string>{"out", "requests"}));
}

TEST_F(BatchTest, UsageErrors) {
  const struct {
    std::string arguments;
    std::string error;
  } cases[] = {
      {"in.json", "batch needs --output-dir DIR"},
      {"--output-dir out", "no request given"},
      {"--jobs 0 --output-dir out in.json", "--jobs needs a positive number"},
      {"--shard 3/2 --output-dir out in.json", "--shard needs K/N"},
      {"--shard 1 --output-dir out in.json", "--shard needs K/N"},
  };
  // Every case must end with exit status 64 and the named message on standard error. For example,
  // 3/2 is refused because K exceeds N, and 1 is refused because it has no /N.
  for (const auto& c : cases) {
    const test::CommandResult result = RunCommand(Batch(c.arguments));
    EXPECT_EQ(result.exitStatus, 64) << c.arguments;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << c.arguments << ": " << result.err;
  }
}

}  // namespace
}  // namespace veltra
