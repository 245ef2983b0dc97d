/*
 * Handles POSIX shared memory blocks. One side creates a block with O_EXCL and owner-only mode and
 * writes its bytes. The other side opens it for reading only after checking that it is a regular
 * file owned by this user and not writable by group or others, and then maps a read-only prefix of
 * it. SharedMemoryBlock owns the descriptor and SharedMemoryView owns the mapping. Each releases
 * its resource on destruction and passes ownership on a move, leaving the source empty. Opening
 * reports Missing, Refused with a message, or Opened.
 */
#include "platform/shared_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/linux/system_call.h"

namespace veltra {
namespace {

constexpr mode_t OwnerReadWrite = S_IRUSR | S_IWUSR;
constexpr mode_t WritableByOthers = S_IWGRP | S_IWOTH;
constexpr const char* SharedMemoryFolder = "/dev/shm";

// Each pass drops the bytes already written, so a short write continues where it stopped. Empty
// bytes write nothing.
void WriteAll(int descriptor, std::string_view bytes, const std::string& name) {
  while (!bytes.empty()) {
    const ssize_t written =
        RetryOnInterrupt([&] { return static_cast<int>(::write(descriptor, bytes.data(), bytes.size())); });
    CheckSystemCall(static_cast<int>(written), "write " + name);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// What stands at a block's name instead of a regular file, for messages.
std::string FileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "something else";
}

}  // namespace

SharedMemoryBlock::~SharedMemoryBlock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

// Without the self check, a block moved onto itself would close its own descriptor.
SharedMemoryBlock& SharedMemoryBlock::operator=(SharedMemoryBlock&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

SharedMemoryView::~SharedMemoryView() {
  // munmap is given the size that was mapped, which size_ keeps.
  if (address_) ::munmap(const_cast<void*>(address_), size_);
}

SharedMemoryView::SharedMemoryView(SharedMemoryView&& other) noexcept
    : address_(std::exchange(other.address_, nullptr)), size_(std::exchange(other.size_, 0)) {}

SharedMemoryView& SharedMemoryView::operator=(SharedMemoryView&& other) noexcept {
  if (this != &other) {
    if (address_) ::munmap(const_cast<void*>(address_), size_);
    address_ = std::exchange(other.address_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

OpenedSharedBlock OpenSharedBlockForReading(const std::string& name) {
  OpenedSharedBlock result;
  // Without O_NONBLOCK, a FIFO planted at the name would keep the open waiting for a
  // writer forever, before its kind could be looked at.
  const int descriptor = ::shm_open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0);
  if (descriptor < 0) {
    // Only ENOENT counts as Missing, with no problem text; every other failure is Refused.
    if (errno == ENOENT) {
      result.opening = SharedBlockOpening::Missing;
    } else {
      result.opening = SharedBlockOpening::Refused;
      // O_NOFOLLOW makes shm_open fail with ELOOP on a symbolic link, so that case gets its own
      // wording.
      result.problem = errno == ELOOP ? name + " is a symbolic link, not a regular file"
                                      : name + ": shm_open: " + std::strerror(errno);
    }
    return result;
  }
  // From here the block owns the descriptor, so each Refused return closes it.
  SharedMemoryBlock block(descriptor);
  struct stat info;
  if (::fstat(descriptor, &info) != 0) {
    result.opening = SharedBlockOpening::Refused;
    result.problem = name + ": fstat: " + std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    result.opening = SharedBlockOpening::Refused;
    result.problem = name + " is " + FileKind(info.st_mode) + ", not a regular file";
  } else if (info.st_uid != ::geteuid()) {
    result.opening = SharedBlockOpening::Refused;
    result.problem = name + " belongs to another user";
  } else if ((info.st_mode & WritableByOthers) != 0) {
    result.opening = SharedBlockOpening::Refused;
    result.problem = name + " may be written by other users";
  } else {
    result.opening = SharedBlockOpening::Opened;
    result.block = std::move(block);
  }
  return result;
}

MappedBlockStart MapBlockStart(const SharedMemoryBlock& block, std::size_t maxBytes) {
  MappedBlockStart result;
  struct stat info;
  if (::fstat(block.descriptor(), &info) != 0) {
    result.problem = std::string("fstat: ") + std::strerror(errno);
    return result;
  }
  // An empty object, or a maxBytes of 0, yields neither a view nor a problem.
  if (info.st_size <= 0 || maxBytes == 0) return result;
  // A 10000-byte object with a maxBytes of 4096 maps 4096 bytes; a 1000-byte object maps 1000.
  const std::size_t size = std::min(static_cast<std::size_t>(info.st_size), maxBytes);
  void* address = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, block.descriptor(), 0);
  if (address == MAP_FAILED) {
    result.problem = std::string("mmap: ") + std::strerror(errno);
    return result;
  }
  result.view = SharedMemoryView(address, size);
  return result;
}

SharedBlockCreation CreateSharedBlock(const std::string& name, std::string_view bytes) {
  const int descriptor = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, OwnerReadWrite);
  // An existing name is reported and left untouched. Any other failure throws on the next line.
  if (descriptor < 0 && errno == EEXIST) return SharedBlockCreation::AlreadyExists;
  const SharedMemoryBlock block(CheckSystemCall(descriptor, "shm_open " + name));
  try {
    // The umask may have taken bits away, never added any; set the mode exactly anyway.
    CheckSystemCall(::fchmod(block.descriptor(), OwnerReadWrite), "fchmod " + name);
    WriteAll(block.descriptor(), bytes, name);
  } catch (...) {
    // The unlink leaves no half-written block under the name, and the block closes its descriptor
    // as the exception leaves.
    RemoveSharedBlock(name);
    throw;
  }
  return SharedBlockCreation::Created;
}

void RemoveSharedBlock(const std::string& name) noexcept { ::shm_unlink(name.c_str()); }

// The name "/report" gives "/dev/shm/report".
std::string SharedBlockFilePath(const std::string& name) { return SharedMemoryFolder + name; }

}  // namespace veltra
