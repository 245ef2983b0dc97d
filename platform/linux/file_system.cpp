#include "platform/file_system.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace veltra {

bool PathExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void MakeDirectory(const std::string& path) { ::mkdir(path.c_str(), 0777); }

bool ReplaceFile(const std::string& source, const std::string& target) {
  return std::rename(source.c_str(), target.c_str()) == 0;
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

namespace {

constexpr std::string_view UniqueSuffix = "XXXXXX";

struct PathParts {
  std::string folder;  // with its final separator; empty for the working folder
  std::string name;
};

PathParts SplitPath(const std::string& path) {
  const auto slash = path.rfind(PathSeparator);
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The temporary name of `name` before its unique part: ".name."
std::string TemporaryPrefix(const std::string& name) { return "." + name + "."; }

}  // namespace

std::string TemporarySiblingPath(const std::string& path) {
  const PathParts parts = SplitPath(path);
  std::string pattern = parts.folder + TemporaryPrefix(parts.name) + std::string(UniqueSuffix);
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkstemp creates the file, so no other process can take the name before we write it.
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) return {};
  // mkstemp makes the file private; give it the mode a newly created file gets.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  return std::string(buffer.data());
}

void RemoveTemporarySiblings(const std::string& path) {
  const PathParts parts = SplitPath(path);
  const std::string prefix = TemporaryPrefix(parts.name);
  DIR* folder = ::opendir(parts.folder.empty() ? "." : parts.folder.c_str());
  if (!folder) return;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name(entry->d_name);
    if (name.size() == prefix.size() + UniqueSuffix.size() && name.starts_with(prefix)) {
      ::unlink((parts.folder + std::string(name)).c_str());
    }
  }
  ::closedir(folder);
}

std::string CreateTemporaryFolder() {
  const char* system = std::getenv("TMPDIR");
  std::string pattern = std::string(system && system[0] == '/' ? system : "/tmp") + "/veltra-" + std::string(UniqueSuffix);
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) return {};
  return std::string(buffer.data());
}

}  // namespace veltra
