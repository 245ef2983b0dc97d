#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/linux/system_call.h"

namespace veltra {
namespace {

constexpr mode_t OwnerReadWrite = S_IRUSR | S_IWUSR;

}  // namespace

FileLock::FileLock(const std::string& path)
    : descriptor_(CheckSystemCall(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, OwnerReadWrite), "open " + path)) {
  try {
    CheckSystemCall(RetryOnInterrupt([&] { return ::flock(descriptor_, LOCK_EX); }), "flock " + path);
  } catch (...) {
    ::close(descriptor_);
    throw;
  }
}

// Closing the only descriptor of the open file releases the lock.
FileLock::~FileLock() { ::close(descriptor_); }

}  // namespace veltra
