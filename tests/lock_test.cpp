/*
 * Tests the output lock by running the command-line build as child processes. The first test holds
 * an OutputLock in this process and starts a build, then waits until /proc/locks shows a process
 * blocked on the lock file. It checks that the build has neither exited nor written its report,
 * then releases the lock and expects the build to finish. The second test builds two different
 * requests one after the other, then both at once, and expects each concurrent build to give the
 * same bytes as its lone run.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "job/output_lock.h"
#include "support/pdf_readback.h"
#include "support/temp_folder.h"

extern char** environ;

namespace veltra {
namespace {

constexpr const char* ProcLocks = "/proc/locks";
constexpr const char* LockWaiterMark = "->";
constexpr const char* SourceDateEpoch = "SOURCE_DATE_EPOCH";

// Starts `veltra-report build` on `request` with its output thrown away, at a fixed
// time, so that builds of the same request can be compared byte for byte.
pid_t StartBuild(const std::string& request, const std::string& copy) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only standard output is discarded; standard error stays the test's own.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> arguments = {VELTRA_CLI, "build", "-o", copy, request};
  std::vector<char*> argv;
  // data() gives the mutable char* that posix_spawn's argv needs, so arguments must outlive the
  // spawn.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::string fixedTime = std::string(SourceDateEpoch) + "=1700000000";
  std::vector<char*> environment;
  // Copies this process's environment without any SOURCE_DATE_EPOCH entry and then adds the fixed
  // one, so the child never sees two.
  for (char** variable = environ; *variable; ++variable) {
    if (!std::string_view(*variable).starts_with(std::string(SourceDateEpoch) + "=")) environment.push_back(*variable);
  }
  environment.push_back(fixedTime.data());
  environment.push_back(nullptr);
  pid_t child = 0;
  const int error = ::posix_spawn(&child, VELTRA_CLI, &actions, nullptr, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(error, 0);
  return child;
}

int ExitStatusOf(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal reports -1, which no test expects.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether some process waits for the lock on the file with inode `inode`.
bool SomeoneWaitsForLock(ino_t inode) {
  std::ifstream locks(ProcLocks);
  // Waiting requests in /proc/locks are marked with ->, and the inode follows a colon. The colon
  // and the trailing space keep inode 123 from matching 1234 or 51234.
  const std::string inodeField = ":" + std::to_string(inode) + " ";
  std::string line;
  while (std::getline(locks, line)) {
    if (line.find(LockWaiterMark) != std::string::npos && line.find(inodeField) != std::string::npos) return true;
  }
  return false;
}

std::string ScoreRequestFor(const std::string& name, const std::string& score) {
  std::string text = test::ReadFile(VELTRA_SOURCE_DIR "/examples/score_request.json");
  text.replace(text.find("이서윤"), std::string("이서윤").size(), name);
  text.replace(text.find("85.0"), std::string("85.0").size(), score);
  return text;
}

TEST(OutputLock, AJobWaitsWhileAnotherHoldsTheOutputFolder) {
  const test::ScopedDataFolders folders;
  // Kept in an optional so that reset() can release the lock partway through the test; the lock
  // file must exist while it is held.
  std::optional<OutputLock> held(std::in_place);
  struct stat lockFile;
  ASSERT_EQ(::stat((folders.reportFolder() + "/.job.lock").c_str(), &lockFile), 0);

  const pid_t build = StartBuild(VELTRA_SOURCE_DIR "/examples/score_request.json", folders.roaming() + "/copy.pdf");
  while (!SomeoneWaitsForLock(lockFile.st_ino)) ::usleep(10000);
  int status = 0;
  EXPECT_EQ(::waitpid(build, &status, WNOHANG), 0) << "the build must wait for the lock";
  EXPECT_FALSE(std::filesystem::exists(folders.reportFolder() + "/score_report.pdf"));

  held.reset();
  EXPECT_EQ(ExitStatusOf(build), 0);
  EXPECT_TRUE(std::filesystem::exists(folders.reportFolder() + "/score_report.pdf"));
}

TEST(OutputLock, TwoBuildsAtOnceEachKeepTheirOwnLearnersReport) {
  const test::ScopedDataFolders folders;
  const std::string requests[] = {ScoreRequestFor("이서윤", "85.0"), ScoreRequestFor("김민준", "40.0")};
  std::vector<std::string> alone;
  for (int i = 0; i < 2; ++i) {
    const std::string request = folders.roaming() + "/request" + std::to_string(i) + ".json";
    test::WriteFile(request, requests[i]);
    const std::string copy = folders.roaming() + "/alone" + std::to_string(i) + ".pdf";
    ASSERT_EQ(ExitStatusOf(StartBuild(request, copy)), 0);
    alone.push_back(test::ReadFile(copy));
  }
  // The requests differ in name and score, so their reports must differ, or the byte comparison
  // below would prove nothing.
  ASSERT_NE(alone[0], alone[1]);

  pid_t builds[2];
  for (int i = 0; i < 2; ++i) {
    builds[i] = StartBuild(folders.roaming() + "/request" + std::to_string(i) + ".json",
                           folders.roaming() + "/together" + std::to_string(i) + ".pdf");
  }
  // Both builds were started before either is waited for, so they run at the same time.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ExitStatusOf(builds[i]), 0);
    EXPECT_TRUE(test::ReadFile(folders.roaming() + "/together" + std::to_string(i) + ".pdf") == alone[i])
        << "report " << i << " differs from the one built alone";
  }
}

}  // namespace
}  // namespace veltra
