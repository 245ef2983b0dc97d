#include <gtest/gtest.h>

#include <filesystem>

#include "paths/data_folders.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace veltra {
namespace {

namespace fs = std::filesystem;
using test::TemporaryFolder;

TEST(CreateDirectoryTree, CreatesMissingLevelsOutermostFirst) {
  TemporaryFolder root;
  struct Case {
    std::string below;
    std::string expectFolder;
  };
  const Case cases[] = {
      {"a/b/c", "a/b/c"},
      {"d/e/", "d/e"},          // a trailing separator names the same folder
      {"수학/단원 1/결과", "수학/단원 1/결과"},  // multi-byte names split only at real separators
  };
  for (const Case& c : cases) {
    CreateDirectoryTree(root / c.below);
    EXPECT_TRUE(fs::is_directory(root / c.expectFolder)) << c.below;
  }
}

TEST(CreateDirectoryTree, LeavesExistingThingsAlone) {
  TemporaryFolder root;
  test::WriteFile(root / "file", "x");
  CreateDirectoryTree(root / "file");
  EXPECT_TRUE(fs::is_regular_file(root / "file"));
  CreateDirectoryTree(root.path());
  CreateDirectoryTree("");
  EXPECT_TRUE(fs::is_empty(root.path() + "/file") == false);
  // Below a file nothing can be created, and the walk still ends.
  CreateDirectoryTree(root / "file/below");
  EXPECT_FALSE(fs::exists(root / "file/below"));
}

TEST(SpecialFolders, NamesAreExact) {
  EXPECT_EQ(GetSpecialFolder("roaming"), "");
  EXPECT_EQ(GetSpecialFolder("APPDATA"), "");
  EXPECT_NE(GetSpecialFolder("PROGRAMFILES"), "");
}

TEST(SpecialFolders, RoamingAndLocalLowFollowTheXdgDirectories) {
  test::ScopedDataFolders folders;
  EXPECT_EQ(GetRoamingDataFolder(), folders.roaming() + "/brisquel/veltra");
  ::setenv("XDG_STATE_HOME", "/var/tmp/state", 1);
  EXPECT_EQ(GetSpecialFolder("LOCALLOW"), "/var/tmp/state");
  // A relative value is not a valid XDG directory: the default below the home applies.
  ::setenv("XDG_STATE_HOME", "relative/state", 1);
  ::setenv("HOME", "/home/learner", 1);
  EXPECT_EQ(GetSpecialFolder("LOCALLOW"), "/home/learner/.local/state");
  ::unsetenv("XDG_STATE_HOME");
}

TEST(SpecialFolders, ProgramDataIsTheShareFolderBesideBin) {
  // The tests run from <build>/bin like the programs, so they find <build>/share.
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(GetProgramFilesDataFolder(), (exe.parent_path().parent_path() / "share/brisquel/veltra").string());
  OverrideProgramFilesFolder("/opt/elsewhere");
  EXPECT_EQ(GetProgramFilesDataFolder(), "/opt/elsewhere/brisquel/veltra");
  OverrideProgramFilesFolder({});
}

TEST(SaveReplacement, TemporarySiblingIsCreatedBesideTheTarget) {
  TemporaryFolder root;
  const std::string temporary = TemporarySiblingPath(root / "report.pdf");
  ASSERT_FALSE(temporary.empty());
  EXPECT_EQ(fs::path(temporary).parent_path(), fs::path(root.path()));
  EXPECT_TRUE(fs::exists(temporary));
  EXPECT_EQ(TemporarySiblingPath(root / "missing/report.pdf"), "");
}

}  // namespace
}  // namespace veltra
