#include "job/output_lock.h"

#include <memory>
#include <mutex>

#include "paths/data_folders.h"
#include "platform/file_lock.h"

namespace veltra {
namespace {

constexpr const char* LockFileName = "/.job.lock";

// The process's share of the lock: the lock file is locked once, by the outermost
// holder, and the mutex keeps the other threads of this process waiting.
struct ProcessShare {
  std::recursive_mutex mutex;
  int depth = 0;
  std::unique_ptr<FileLock> fileLock;
};

ProcessShare& Share() {
  static ProcessShare share;
  return share;
}

}  // namespace

OutputLock::OutputLock() {
  ProcessShare& share = Share();
  std::unique_lock<std::recursive_mutex> hold(share.mutex);
  if (share.depth == 0) share.fileLock = std::make_unique<FileLock>(CreateReportOutputFolder() + LockFileName);
  ++share.depth;
  hold.release();
}

OutputLock::~OutputLock() {
  ProcessShare& share = Share();
  if (--share.depth == 0) share.fileLock.reset();
  share.mutex.unlock();
}

}  // namespace veltra
