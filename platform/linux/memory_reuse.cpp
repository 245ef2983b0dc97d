#include "platform/memory_reuse.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace veltra {
namespace {

// Blocks up to this size come from the heap rather than from a mapping of their own
// (the largest value the allocator accepts on 64-bit systems).
constexpr int HeapBlockLimit = 32 * 1024 * 1024;
// The heap is given back only when this much lies free at its top.
constexpr int HeapTrimThreshold = 256 * 1024 * 1024;
// About what a term report of ten units allocates at its peak; below HeapBlockLimit, so
// that it is taken from the heap.
constexpr std::size_t FaultedInAtStart = std::size_t{24} * 1024 * 1024;

}  // namespace

void KeepFreedMemoryForReuse() {
  // Any of these failing leaves the allocator as it was: slower, never wrong.
  mallopt(M_MMAP_THRESHOLD, HeapBlockLimit);
  mallopt(M_TRIM_THRESHOLD, HeapTrimThreshold);
  void* block = std::malloc(FaultedInAtStart);
  if (!block) return;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(block) + FaultedInAtStart) & ~(page - 1);
  ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
  std::free(block);
}

}  // namespace veltra
