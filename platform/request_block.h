#pragma once
// The shared-memory block through which a calling program hands a request to the
// window program: the JSON text in code page 949 from offset 0, ended by a 0 byte.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/shared_memory.h"
#include "platform/text_codec.h"

namespace veltra {

inline constexpr const char* RequestBlockName = "/__VELTRA_REPORT_SHARED_MAPPING_NAME__";

// The longest request text a block may hold before its 0 byte: far beyond any real
// request, and small enough that a block without its 0 byte costs little to refuse.
inline constexpr std::size_t MaxRequestBytes = std::size_t{16} << 20;

// The text up to, not including, the first 0 byte; none without a 0 byte.
std::optional<NarrowText> TextBeforeEndMark(std::string_view blockStart);

// The reading side, in the window program's order: the block is opened read-only and
// its start (the longest text with its 0 byte) mapped when the reader is made, the
// text is copied on request, and the view is unmapped before the block is closed when
// the reader goes. A block whose text has no 0 byte within MaxRequestBytes is refused.
class RequestBlockReader {
 public:
  explicit RequestBlockReader(const std::string& name = RequestBlockName);

  SharedBlockOpening opening() const { return opening_; }
  const std::string& problem() const { return problem_; }
  // Empty unless the block was opened.
  NarrowText Text() const;

 private:
  SharedBlockOpening opening_ = SharedBlockOpening::Missing;
  std::string problem_;
  SharedMemoryBlock block_;
  SharedMemoryView view_;
};

}  // namespace veltra
