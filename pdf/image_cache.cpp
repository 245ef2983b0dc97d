/*
 * Hashes the file bytes to pick candidate entries, confirms one by exact byte comparison, and
 * otherwise calls load, storing only a non-null result.
 */
#include "pdf/image_cache.h"

#include <string_view>

namespace veltra {

HPDF_Image ImageCache::Find(const std::string& bytes, const std::function<HPDF_Image()>& load) {
  const std::size_t key = std::hash<std::string_view>{}(bytes);
  const auto [first, last] = images_.equal_range(key);
  for (auto it = first; it != last; ++it) {
    if (it->second.first == bytes) return it->second.second;
  }
  const HPDF_Image image = load();
  if (image) images_.emplace(key, std::make_pair(bytes, image));
  return image;
}

}  // namespace veltra
