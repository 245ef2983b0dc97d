/*
 * Gives the reports their POSIX file operations. Temporary siblings are named ".name.XXXXXX" in
 * the target's own folder, and mkstemp fills in the six X's. CopyFileReplacing copies into such a
 * sibling, syncs it, closes it and renames it over the target, so the target's name shows either
 * the old file or the whole new one. RemoveTemporarySiblings deletes leftovers by matching the
 * same name shape. CreateTemporaryFolder makes a private folder under TMPDIR.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/linux/system_call.h"

namespace veltra {

bool PathExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The umask narrows 0777, as for any created folder.
void MakeDirectory(const std::string& path) { ::mkdir(path.c_str(), 0777); }

bool ReplaceFile(const std::string& source, const std::string& target) {
  // Within one file system, rename swaps the target in one step. Failure returns false and leaves
  // errno set.
  return std::rename(source.c_str(), target.c_str()) == 0;
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

namespace {

constexpr std::string_view UniqueSuffix = "XXXXXX";

struct PathParts {
  std::string folder;  // with its final separator; empty for the working folder
  std::string name;
};

// "out/a.pdf" gives {"out/", "a.pdf"}, and "a.pdf" gives {"", "a.pdf"}.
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
  // For example, "out/a.pdf" becomes "out/.a.pdf.XXXXXX".
  std::string pattern = parts.folder + TemporaryPrefix(parts.name) + std::string(UniqueSuffix);
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkstemp creates the file, so no other process can take the name before we write it.
  const int fd = ::mkstemp(buffer.data());
  // Failure returns an empty path and leaves mkstemp's errno, which CopyFileReplacing reports.
  if (fd < 0) return {};
  // mkstemp makes the file private; give it the mode a newly created file gets.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  return std::string(buffer.data());
}

bool IsDiskFull(const std::string& folder) {
  struct statvfs info;
  // f_bavail counts the blocks that unprivileged users may take, so zero means full for them even
  // while a reserve remains.
  return ::statvfs(folder.c_str(), &info) == 0 && info.f_bavail == 0;
}

bool IsSameFile(const std::string& first, const std::string& second) {
  struct stat a;
  struct stat b;
  // The same device and inode means one file, even when it is reached through a hard link or a
  // differently spelled path.
  return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

namespace {

// Closes the descriptor it holds; never throws.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting a failure (a delayed write error shows here).
  void Close(const std::string& what) {
    // fd_ is cleared before close, so the destructor never closes it a second time, even when
    // Close throws.
    const int fd = fd_;
    fd_ = -1;
    CheckSystemCall(::close(fd), what);
  }

 private:
  int fd_;
};

void CopyContents(int from, int to, const std::string& source, const std::string& target) {
  constexpr std::size_t ChunkBytes = 1 << 16;
  std::array<char, ChunkBytes> chunk;
  for (;;) {
    const ssize_t got = RetryOnInterrupt([&] { return static_cast<int>(::read(from, chunk.data(), chunk.size())); });
    CheckSystemCall(static_cast<int>(got), "read " + source);
    if (got == 0) return;
    // write may take fewer bytes than asked, so the loop resumes at `written` until the whole
    // chunk is out.
    for (ssize_t written = 0; written < got;) {
      const ssize_t put = RetryOnInterrupt(
          [&] { return static_cast<int>(::write(to, chunk.data() + written, static_cast<std::size_t>(got - written))); });
      CheckSystemCall(static_cast<int>(put), "write " + target);
      written += put;
    }
  }
}

}  // namespace

void CopyFileReplacing(const std::string& source, const std::string& target) {
  // The source is opened first, so a missing source fails before any temporary file exists.
  const Descriptor in(CheckSystemCall(::open(source.c_str(), O_RDONLY | O_CLOEXEC), "open " + source));
  const std::string temporary = TemporarySiblingPath(target);
  if (temporary.empty()) {
    throw std::system_error(errno, std::generic_category(), "create a temporary file beside " + target);
  }
  try {
    // The file is opened again because TemporarySiblingPath closed the descriptor it created.
    Descriptor out(CheckSystemCall(::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC), "open " + temporary));
    CopyContents(in.get(), out.get(), source, target);
    // Syncing before the rename puts the new contents on disk before the target's name points at
    // them.
    CheckSystemCall(::fsync(out.get()), "write " + target);
    out.Close("write " + target);
    CheckSystemCall(std::rename(temporary.c_str(), target.c_str()), "replace " + target);
  } catch (...) {
    RemoveFile(temporary);
    throw;
  }
}

void RemoveTemporarySiblings(const std::string& path) {
  const PathParts parts = SplitPath(path);
  const std::string prefix = TemporaryPrefix(parts.name);
  // An empty folder part means the working folder.
  DIR* folder = ::opendir(parts.folder.empty() ? "." : parts.folder.c_str());
  if (!folder) return;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name(entry->d_name);
    // For "a.pdf", ".a.pdf.k3Jq9Z" has exactly six characters after the prefix and is removed,
    // while ".a.pdf.old" is kept.
    if (name.size() == prefix.size() + UniqueSuffix.size() && name.starts_with(prefix)) {
      ::unlink((parts.folder + std::string(name)).c_str());
    }
  }
  ::closedir(folder);
}

std::string CreateTemporaryFolder() {
  const char* system = std::getenv("TMPDIR");
  // TMPDIR counts only when it is absolute. Otherwise the pattern becomes "/tmp/veltra-XXXXXX",
  // and mkdtemp creates the folder with mode 0700.
  std::string pattern = std::string(system && system[0] == '/' ? system : "/tmp") + "/veltra-" + std::string(UniqueSuffix);
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) return {};
  return std::string(buffer.data());
}

}  // namespace veltra
