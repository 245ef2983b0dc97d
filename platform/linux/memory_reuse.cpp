#include "platform/memory_reuse.h"

#include <malloc.h>

namespace veltra {
namespace {

// Blocks up to this size come from the heap rather than from a mapping of their own
// (the largest value the allocator accepts on 64-bit systems).
constexpr int HeapBlockLimit = 32 * 1024 * 1024;
// The heap is given back only when this much lies free at its top.
constexpr int HeapTrimThreshold = 256 * 1024 * 1024;

}  // namespace

void KeepFreedMemoryForReuse() {
  // Either setting failing leaves the allocator as it was: slower, never wrong.
  mallopt(M_MMAP_THRESHOLD, HeapBlockLimit);
  mallopt(M_TRIM_THRESHOLD, HeapTrimThreshold);
}

}  // namespace veltra
