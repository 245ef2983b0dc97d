#pragma once
// An exclusive lock that processes take on one file to keep out of each other's way.
#include <string>

namespace veltra {

// Waits until no other holder has the lock on `path` (the file is created, readable
// and writable by this user only, when missing) and holds it until destroyed. The lock
// goes with the process, so a holder that dies never leaves it taken. Throws
// std::system_error naming the call when the file cannot be opened or locked.
class FileLock {
 public:
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int descriptor_;
};

}  // namespace veltra
