#pragma once
// The shared-memory block through which a calling program hands a request to the
// window program: the JSON text in code page 949 from offset 0, ended by a 0 byte.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/shared_memory.h"
#include "platform/text_codec.h"

namespace veltra {

inline constexpr const char* RequestBlockName = "/__VELTRA_REPORT_SHARED_MAPPING_NAME__";

// The text up to, not including, the first 0 byte, and never beyond the end of the
// block: a block without its end mark is read to its end.
inline NarrowText TextBeforeEndMark(std::string_view block) {
  return NarrowText(block.begin(), std::find(block.begin(), block.end(), '\0'));
}

// The reading side, in the window program's order: the block is opened read-only and
// mapped whole when the reader is made, the text is copied on request, and the view is
// unmapped before the block is closed when the reader goes.
class RequestBlockReader {
 public:
  explicit RequestBlockReader(const std::string& name = RequestBlockName) : opened_(OpenSharedBlockForReading(name)) {
    if (opened_.opening == SharedBlockOpening::Opened) view_ = MapWholeBlock(opened_.block);
  }

  SharedBlockOpening opening() const { return opened_.opening; }
  const std::string& problem() const { return opened_.problem; }
  // Empty when the block could not be mapped: no valid request.
  NarrowText Text() const { return TextBeforeEndMark(view_.bytes()); }

 private:
  OpenedSharedBlock opened_;
  SharedMemoryView view_;
};

}  // namespace veltra
