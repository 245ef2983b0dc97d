// Writes that fail half-way, as on a full disk, never cost the file that stood there.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <system_error>

#include "pdf/pdf_document.h"
#include "platform/file_system.h"
#include "platform/library_error.h"
#include "support/temp_folder.h"
#include "support/test_document.h"

namespace veltra {
namespace {

namespace fs = std::filesystem;

// While it lives, files cannot grow beyond `bytes`: a write past that fails the way a
// write to a full disk does, instead of ending the process.
class FileSizeLimit {
 public:
  // Only the soft limit changes, and the hard limit stays as it was, so the destructor can raise
  // the soft limit back.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit is restored before the handler, so SIGXFSZ stays ignored while the limit is still
  // low.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

// Counts the entries directly in the folder. An unchanged count proves that no temporary file or
// folder was left behind.
std::size_t FilesIn(const std::string& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

// 200000 bytes cannot fit under a 4096-byte limit, so the copy throws. With the limit gone, the
// same call replaces the target and still leaves exactly two files.
TEST(FileReplacing, ACopyThatFailsHalfWayLeavesTheEarlierTarget) {
  test::TemporaryFolder folder;
  const std::string source = folder / "new.pdf";
  const std::string target = folder / "copy.pdf";
  test::WriteFile(source, std::string(200000, 'n'));
  test::WriteFile(target, "earlier");
  {
    const FileSizeLimit limit(4096);
    EXPECT_THROW(CopyFileReplacing(source, target), std::system_error);
  }
  EXPECT_EQ(test::ReadFile(target), "earlier");
  EXPECT_EQ(FilesIn(folder.path()), 2u) << "no temporary file is left behind";

  CopyFileReplacing(source, target);
  EXPECT_EQ(test::ReadFile(target), std::string(200000, 'n'));
  EXPECT_EQ(FilesIn(folder.path()), 2u);
}

TEST(FileReplacing, AReportSaveThatFailsHalfWayLeavesTheEarlierReport) {
  test::TemporaryFolder folder;
  const std::string target = folder / "report.pdf";
  test::WriteFile(target, "earlier report");
  test::TestDocument document;
  // Standard output is captured because the library prints an error line when the save fails, and
  // the line is checked after the limit is lifted.
  testing::internal::CaptureStdout();
  {
    const FileSizeLimit limit(4096);
    try {
      document.SaveAndFree(target);
      ADD_FAILURE() << "the save did not fail";
    } catch (const LibraryError& error) {
      EXPECT_NE(std::string(error.what()).find("cannot save " + target), std::string::npos) << error.what();
    }
  }
  EXPECT_NE(testing::internal::GetCapturedStdout().find("ERROR: error_no="), std::string::npos);
  EXPECT_EQ(test::ReadFile(target), "earlier report");
  EXPECT_EQ(FilesIn(folder.path()), 1u);
}

// The target's folder does not exist, so the save fails. The error names that folder, and a count
// of 0 shows the folder was not created either.
TEST(FileReplacing, AReportFolderWithoutRoomForATemporaryFileIsNamedAndNothingIsWritten) {
  test::TemporaryFolder folder;
  const std::string target = folder / "missing/report.pdf";
  test::TestDocument document;
  try {
    document.SaveAndFree(target);
    ADD_FAILURE() << "the save did not fail";
  } catch (const LibraryError& error) {
    EXPECT_NE(std::string(error.what()).find(folder / "missing"), std::string::npos) << error.what();
  }
  EXPECT_EQ(FilesIn(folder.path()), 0u);
}

}  // namespace
}  // namespace veltra
