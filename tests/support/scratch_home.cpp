// Every test process runs with a home and XDG data, state and config folders of its
// own, removed at its end: a test that forgets its scratch folders (or a program it
// starts) writes there, never into the user's own reports and settings. Font caches stay
// where they are, so that fontconfig does not rebuild them for every test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/temp_folder.h"

namespace veltra::test {
namespace {

class ScratchHome : public testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<TemporaryFolder>();
    const char* home = std::getenv("HOME");
    if (!std::getenv("XDG_CACHE_HOME") && home && *home) {
      ::setenv("XDG_CACHE_HOME", (std::string(home) + "/.cache").c_str(), 1);
    }
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"}) {
      const std::string path = *folder_ / name;
      std::filesystem::create_directories(path);
      ::setenv(name, path.c_str(), 1);
    }
  }
  void TearDown() override { folder_.reset(); }

 private:
  std::unique_ptr<TemporaryFolder> folder_;
};

// Registered before main runs; gtest owns the environment.
[[maybe_unused]] testing::Environment* const Registered = testing::AddGlobalTestEnvironment(new ScratchHome);

}  // namespace
}  // namespace veltra::test
