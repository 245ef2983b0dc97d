/*
 * Keeps, per document, the image loaded for each distinct file content, so equal bytes are loaded
 * only once. CachedImage finds an image by the hash of the bytes and confirms it by an exact
 * comparison; ForgetDocumentImages drops a document's entries. One mutex guards the shared map.
 */
#include "pdfdraw/image_cache.h"

#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace veltra {
namespace {

// Images by content; the bytes are kept so that equal hashes are confirmed by an exact
// comparison.
using DocumentImages = std::unordered_multimap<std::size_t, std::pair<std::string, HPDF_Image>>;

struct ImageRegistry {
  std::mutex mutex;
  std::map<HPDF_Doc, DocumentImages> documents;
};

ImageRegistry& Registry() {
  static ImageRegistry registry;
  return registry;
}

}  // namespace

// The lock is released while load runs, so a slow load does not hold up the other documents.
HPDF_Image CachedImage(HPDF_Doc doc, const std::string& bytes, const std::function<HPDF_Image()>& load) {
  const std::size_t key = std::hash<std::string_view>{}(bytes);
  ImageRegistry& registry = Registry();
  {
    const std::lock_guard lock(registry.mutex);
    // operator[] creates the document's table at its first use.
    const auto [first, last] = registry.documents[doc].equal_range(key);
    for (auto it = first; it != last; ++it) {
      if (it->second.first == bytes) return it->second.second;
    }
  }
  const HPDF_Image image = load();
  const std::lock_guard lock(registry.mutex);
  registry.documents[doc].emplace(key, std::make_pair(bytes, image));
  return image;
}

void ForgetDocumentImages(HPDF_Doc doc) noexcept {
  ImageRegistry& registry = Registry();
  const std::lock_guard lock(registry.mutex);
  registry.documents.erase(doc);
}

}  // namespace veltra
