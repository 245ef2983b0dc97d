#include "charts/chart_image.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "charts/chart_surfaces.h"
#include "compress/zlib_compressor.h"
#include "pdf/png_check.h"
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

// ---- Pictures without alpha, decoded here: the artwork's chart backgrounds and bars
// are large, and the picture library's reader takes twice as long. Every other picture
// (alpha, 16 bits, interlaced, broken) goes to the library. ----

constexpr std::uint32_t OpaqueWord = 0xFF000000;
constexpr int BitsPerByte = 8;
enum RowFilter { FilterNone = 0, FilterSub = 1, FilterUp = 2, FilterAverage = 3, FilterPaeth = 4 };

std::uint8_t PaethPredictor(int left, int above, int aboveLeft) {
  const int estimate = left + above - aboveLeft;
  const int toLeft = std::abs(estimate - left);
  const int toAbove = std::abs(estimate - above);
  const int toAboveLeft = std::abs(estimate - aboveLeft);
  if (toLeft <= toAbove && toLeft <= toAboveLeft) return static_cast<std::uint8_t>(left);
  return static_cast<std::uint8_t>(toAbove <= toAboveLeft ? above : aboveLeft);
}

// Undoes a row's filter in place; `above` is the previous row as decoded (zeros for
// the first). False for an unknown filter type.
bool Unfilter(int filter, std::uint8_t* row, const std::uint8_t* above, std::size_t length, std::size_t step) {
  switch (filter) {
    case FilterNone: return true;
    case FilterSub:
      for (std::size_t i = step; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - step]);
      return true;
    case FilterUp:
      for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
      return true;
    case FilterAverage:
      for (std::size_t i = 0; i < length; ++i) {
        const int left = i >= step ? row[i - step] : 0;
        row[i] = static_cast<std::uint8_t>(row[i] + (left + above[i]) / 2);
      }
      return true;
    case FilterPaeth:
      for (std::size_t i = 0; i < length; ++i) {
        const int left = i >= step ? row[i - step] : 0;
        const int aboveLeft = i >= step ? above[i - step] : 0;
        row[i] = static_cast<std::uint8_t>(row[i] + PaethPredictor(left, above[i], aboveLeft));
      }
      return true;
    default: return false;
  }
}

// The sample at `x` of a row packed at `depth` bits per sample (1, 2, 4 or 8).
unsigned Sample(const std::uint8_t* row, unsigned x, int depth) {
  if (depth == BitsPerByte) return row[x];
  const unsigned perByte = BitsPerByte / static_cast<unsigned>(depth);
  const unsigned shift = BitsPerByte - static_cast<unsigned>(depth) * (x % perByte + 1);
  return (row[x / perByte] >> shift) & ((1u << depth) - 1);
}

// The canvas word of each sample value: grey levels scaled to 8 bits, or the palette.
std::vector<std::uint32_t> SampleWords(const PngInspection& png) {
  std::vector<std::uint32_t> words;
  if (png.indexed) {
    for (std::size_t i = 0; i + 2 < png.palette.size(); i += 3) {
      words.push_back(OpaqueWord | (std::uint32_t{png.palette[i]} << 16) | (std::uint32_t{png.palette[i + 1]} << 8) |
                      png.palette[i + 2]);
    }
    words.resize(std::size_t{1} << png.bitDepth, OpaqueWord);
    return words;
  }
  const unsigned levels = (1u << png.bitDepth) - 1;
  for (unsigned level = 0; level <= levels; ++level) words.push_back(OpaqueWord | (level * 255 / levels) * 0x010101u);
  return words;
}

// The picture of `bytes` when it has no alpha and decodes whole; null otherwise.
SurfaceHandle DecodeWithoutAlpha(const std::string& bytes) {
  const PngInspection png = InspectPng(bytes, AlphaPictures::HeaderOnly);
  if (png.verdict != PngCheck::Usable || png.hasAlpha) return nullptr;
  const unsigned bitsPerPixel = static_cast<unsigned>(png.bitDepth * png.colourChannels);
  const std::size_t rowBytes = (std::size_t{png.width} * bitsPerPixel + BitsPerByte - 1) / BitsPerByte;
  const std::size_t step = std::max<std::size_t>(1, bitsPerPixel / BitsPerByte);
  std::vector<std::uint8_t> rows((rowBytes + 1) * png.height);
  if (!ZlibInflate(png.compressedRows, rows)) return nullptr;
  SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(png.width),
                                                   static_cast<int>(png.height)));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  const std::vector<std::uint32_t> words = png.colourChannels == 3 ? std::vector<std::uint32_t>{} : SampleWords(png);
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const std::vector<std::uint8_t> zeros(rowBytes, 0);
  const std::uint8_t* above = zeros.data();
  for (unsigned y = 0; y < png.height; ++y) {
    std::uint8_t* row = rows.data() + y * (rowBytes + 1);
    if (!Unfilter(row[0], row + 1, above, rowBytes, step)) return nullptr;
    above = row + 1;
    auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    const std::uint8_t* pixel = row + 1;
    if (words.empty()) {
      for (unsigned x = 0; x < png.width; ++x, pixel += 3) {
        out[x] = OpaqueWord | (std::uint32_t{pixel[0]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[2];
      }
    } else {
      for (unsigned x = 0; x < png.width; ++x) out[x] = words[Sample(pixel, x, png.bitDepth)];
    }
  }
  cairo_surface_mark_dirty(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return surface;
}

// ---- Every other picture: the picture library's reader. ----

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
  SurfaceHandle surface = DecodeWithoutAlpha(bytes);
  ByteReader reader{bytes};
  if (!surface) surface.reset(cairo_image_surface_create_from_png_stream(ReadBytes, &reader));
  const ImageStatus status = LoadStatus(cairo_surface_status(surface.get()));
  if (status != ImageStatus::Ok) {
    surface.reset();
  } else {
    Artwork().Keep(path, bytes, surface.get());
  }
  return ChartSurfaceAccess::MakeImage(std::move(surface), status);
}

}  // namespace veltra
