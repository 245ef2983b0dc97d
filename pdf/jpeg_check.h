#pragma once
// JPEG files are checked before the PDF library sees them: its reader leaks what it
// allocated when it rejects a file, so it is only handed files it accepts.
#include <string_view>

namespace veltra {

// True when the PDF library's JPEG reader accepts `bytes` (a whole file): a start
// marker, then marker segments up to a frame header with 1, 3 or 4 components.
bool IsLoadableJpeg(std::string_view bytes);

}  // namespace veltra
