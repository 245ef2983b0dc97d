#include "platform/system_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace veltra {
namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

// An XDG base directory: the variable when it holds an absolute path (relative ones
// are invalid and ignored), else the default below the home folder.
std::string XdgFolder(const char* variable, const char* defaultBelowHome) {
  if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  return home + "/" + defaultBelowHome;
}

std::string ParentFolder(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return {};
  return path.substr(0, slash);
}

std::string ReadRunningProgramPath() {
  std::vector<char> buffer(4096);
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return {};
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// Read once: every artwork path is formed from it, dozens of times per report.
const std::string& RunningProgramPath() {
  static const std::string path = ReadRunningProgramPath();
  return path;
}

}  // namespace

std::string RoamingFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string LocalLowFolder() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }

// The `share` folder beside the `bin` folder that holds the running program: the same
// rule finds the artwork in the build tree and in an installed prefix.
std::string InstallationDataFolder() {
  const std::string prefix = ParentFolder(ParentFolder(RunningProgramPath()));
  if (prefix.empty()) return {};
  return prefix + "/share";
}

}  // namespace veltra
