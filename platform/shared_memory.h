#pragma once
// Named blocks of shared memory through which one program hands data to another
// program of the same user.
#include <cstddef>
#include <string>
#include <string_view>

namespace veltra {

// Owns an open shared-memory block; closes it once.
class SharedMemoryBlock {
 public:
  SharedMemoryBlock() = default;
  explicit SharedMemoryBlock(int descriptor) : descriptor_(descriptor) {}
  ~SharedMemoryBlock();
  SharedMemoryBlock(SharedMemoryBlock&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
  SharedMemoryBlock& operator=(SharedMemoryBlock&& other) noexcept;
  SharedMemoryBlock(const SharedMemoryBlock&) = delete;
  SharedMemoryBlock& operator=(const SharedMemoryBlock&) = delete;

  int descriptor() const { return descriptor_; }
  explicit operator bool() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

// Owns a read-only view of a whole block; unmaps it once.
class SharedMemoryView {
 public:
  SharedMemoryView() = default;
  SharedMemoryView(const void* address, std::size_t size) : address_(address), size_(size) {}
  ~SharedMemoryView();
  SharedMemoryView(SharedMemoryView&& other) noexcept;
  SharedMemoryView& operator=(SharedMemoryView&& other) noexcept;
  SharedMemoryView(const SharedMemoryView&) = delete;
  SharedMemoryView& operator=(const SharedMemoryView&) = delete;

  // Empty when nothing is mapped.
  std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

 private:
  const void* address_ = nullptr;
  std::size_t size_ = 0;
};

enum class SharedBlockOpening {
  Opened,
  Missing,  // no block of that name
  Refused,  // not a regular file, cannot be opened, belongs to another user, or others may write it
};

struct OpenedSharedBlock {
  SharedBlockOpening opening = SharedBlockOpening::Missing;
  SharedMemoryBlock block;
  std::string problem;  // why a block was refused, for the user
};

// Opens the block for reading only, without waiting: whatever stands at the name, a
// FIFO included, is opened at once or not at all, and only a regular file is taken.
// Its contents steer what the program writes, so a block is trusted only when it
// belongs to this user and nobody else may write it.
OpenedSharedBlock OpenSharedBlockForReading(const std::string& name);

struct MappedBlockStart {
  SharedMemoryView view;  // empty when the block is empty or could not be mapped
  std::string problem;    // why it could not be mapped, for the user
};

// Maps the first `maxBytes` of the block read-only, or all of it when it is smaller:
// a block's size is the writer's to choose, and is no bound on what is read.
MappedBlockStart MapBlockStart(const SharedMemoryBlock& block, std::size_t maxBytes);

enum class SharedBlockCreation { Created, AlreadyExists };

// Creates a new block that only this user may read and write, holding `bytes`. Throws
// std::system_error naming the call on failures other than an existing block; a block
// that was created but could not be filled is removed again.
SharedBlockCreation CreateSharedBlock(const std::string& name, std::string_view bytes);

// Removes the block's name; readers that have it open keep their view. Never throws.
void RemoveSharedBlock(const std::string& name) noexcept;

// Where the system shows the block as a file, for messages to the user.
std::string SharedBlockFilePath(const std::string& name);

}  // namespace veltra
