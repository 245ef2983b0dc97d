#pragma once
// The user's own folders (home, documents, settings, caches) pointed at a scratch folder
// while the object lives, for this process and the programs it starts: a test never
// reads or writes the real ones.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace veltra::test {

class ScopedUserFolders {
 public:
  ScopedUserFolders() {
    Point("HOME", home());
    Point("XDG_CONFIG_HOME", scratch_ / "config");
    Point("XDG_CACHE_HOME", scratch_ / "cache");
    Point("XDG_STATE_HOME", scratch_ / "state");
    Point("XDG_RUNTIME_DIR", scratch_ / "runtime");
    std::filesystem::permissions(scratch_ / "runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    std::filesystem::create_directories(documents());
  }
  ~ScopedUserFolders() {
    for (const auto& [name, value] : previous_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  ScopedUserFolders(const ScopedUserFolders&) = delete;
  ScopedUserFolders& operator=(const ScopedUserFolders&) = delete;

  std::string home() const { return scratch_ / "home"; }
  // Where the desktop's documents folder is without a user-dirs.dirs: ~/Documents.
  std::string documents() const { return home() + "/Documents"; }

 private:
  void Point(const std::string& name, const std::string& folder) {
    const char* value = std::getenv(name.c_str());
    previous_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    std::filesystem::create_directories(folder);
    ::setenv(name.c_str(), folder.c_str(), 1);
  }

  TemporaryFolder scratch_;
  std::map<std::string, std::optional<std::string>> previous_;
};

}  // namespace veltra::test
