#pragma once
// PNG files are checked before the PDF library reads them: its reader mishandles some
// valid and all broken files (it can crash or leak on them), and a report must never
// crash on a bad picture.
#include <string_view>

namespace veltra {

enum class PngCheck {
  Usable,       // decodes completely, in a form the PDF library reads correctly
  Broken,       // not a PNG, truncated or corrupt
  Unsupported,  // valid, but interlaced, 16 bits per sample or with a tRNS chunk
};

// `bytes` is the whole file.
PngCheck CheckPngData(std::string_view bytes);

}  // namespace veltra
