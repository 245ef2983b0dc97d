#include "charts/chart_image.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "charts/chart_surfaces.h"
#include "platform/file_system.h"

namespace veltra {
namespace {

// The picture library reports a file that is not a PNG as out of memory, so its
// statuses cannot tell a broken file from a real shortage; both leave the picture out.
ImageStatus LoadStatus(cairo_status_t status) {
  return status == CAIRO_STATUS_SUCCESS ? ImageStatus::Ok : ImageStatus::UnknownImageFormat;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
}

struct ByteReader {
  std::string_view bytes;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<ByteReader*>(closure);
  if (reader->bytes.size() < length) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(reader->bytes.data(), length, data);
  reader->bytes.remove_prefix(length);
  return CAIRO_STATUS_SUCCESS;
}

// Every chart draws the same few artwork pictures (its background, bars and markers),
// and a report draws dozens of charts: each file is decoded once per process. The
// decoded pictures are only ever read from. An entry holds the file's bytes, so a file
// rewritten under the same name is decoded anew.
class DecodedArtwork {
 public:
  SurfaceHandle Find(const std::string& path, const std::string& bytes) {
    const std::lock_guard<std::mutex> hold(mutex_);
    const auto found = pictures_.find(path);
    if (found == pictures_.end() || found->second.bytes != bytes) return nullptr;
    return SurfaceHandle(cairo_surface_reference(found->second.surface.get()));
  }

  void Keep(const std::string& path, const std::string& bytes, cairo_surface_t* surface) {
    const std::lock_guard<std::mutex> hold(mutex_);
    // Tests draw many pictures of their own; a report needs a few dozen at most.
    if (pictures_.size() >= MostPictures) pictures_.clear();
    pictures_.insert_or_assign(path, Entry{bytes, SurfaceHandle(cairo_surface_reference(surface))});
  }

 private:
  static constexpr std::size_t MostPictures = 64;
  struct Entry {
    std::string bytes;
    SurfaceHandle surface;
  };
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> pictures_;
};

DecodedArtwork& Artwork() {
  static DecodedArtwork artwork;
  return artwork;
}

}  // namespace

struct ChartImage::Impl {
  SurfaceHandle surface;  // null unless decoded
  ImageStatus status;
};

ChartImage::ChartImage(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ChartImage::~ChartImage() = default;
ChartImage::ChartImage(ChartImage&&) noexcept = default;
ChartImage& ChartImage::operator=(ChartImage&&) noexcept = default;

int ChartImage::width() const {
  return impl_->surface ? cairo_image_surface_get_width(impl_->surface.get()) : 0;
}

int ChartImage::height() const {
  return impl_->surface ? cairo_image_surface_get_height(impl_->surface.get()) : 0;
}

ImageStatus ChartImage::status() const { return impl_->status; }

cairo_surface_t* ChartSurfaceAccess::Surface(const ChartImage& image) { return image.impl_->surface.get(); }

ChartImage ChartSurfaceAccess::MakeImage(SurfaceHandle surface, ImageStatus status) {
  return ChartImage(std::make_unique<ChartImage::Impl>(ChartImage::Impl{std::move(surface), status}));
}

std::optional<ChartImage> LoadImageFile(const std::string& path) {
  if (!PathExists(path)) return std::nullopt;
  const std::string bytes = ReadFileBytes(path);
  if (SurfaceHandle known = Artwork().Find(path, bytes)) {
    return ChartSurfaceAccess::MakeImage(std::move(known), ImageStatus::Ok);
  }
  ByteReader reader{bytes};
  SurfaceHandle surface(cairo_image_surface_create_from_png_stream(ReadBytes, &reader));
  const ImageStatus status = LoadStatus(cairo_surface_status(surface.get()));
  if (status != ImageStatus::Ok) {
    surface.reset();
  } else {
    Artwork().Keep(path, bytes, surface.get());
  }
  return ChartSurfaceAccess::MakeImage(std::move(surface), status);
}

}  // namespace veltra
