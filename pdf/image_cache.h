#pragma once
// One loaded image per picture content for the life of a document: a background that
// is placed on every page is decoded and embedded once.
#include <hpdf.h>

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace veltra {

class ImageCache {
 public:
  // The image loaded from `bytes` (a whole file). Loads with `load` when no image of
  // exactly these bytes is held yet. Keyed by content, not by name, so a file rewritten
  // under the same name is loaded anew. A failed load (null) is not remembered.
  HPDF_Image Find(const std::string& bytes, const std::function<HPDF_Image()>& load);

  void Clear() noexcept { images_.clear(); }

 private:
  // The bytes are kept so that equal hashes are confirmed by an exact comparison.
  std::unordered_multimap<std::size_t, std::pair<std::string, HPDF_Image>> images_;
};

}  // namespace veltra
