#pragma once
// A picture held as its pixels: 8-bit red, green, blue and straight (not premultiplied)
// alpha, row after row, top row first.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace veltra {

inline constexpr int RgbaChannels = 4;

// Each row is preceded by one byte 0, where a PNG file keeps the row's filter type
// ("none"): the rows are compressed into a PNG file where they lie, without a copy.
class RgbaPixels {
 public:
  RgbaPixels() = default;
  // The pixels are left unset: the maker writes every one of them.
  RgbaPixels(unsigned width, unsigned height)
      : width_(width), height_(height), bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(size())) {
    for (unsigned y = 0; y < height_; ++y) bytes_[y * stride()] = 0;
  }

  unsigned width() const { return width_; }
  unsigned height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  std::uint8_t* row(unsigned y) { return bytes_.get() + y * stride() + 1; }
  const std::uint8_t* row(unsigned y) const { return bytes_.get() + y * stride() + 1; }
  // Every row with its leading byte: a PNG file's image data before compression.
  std::span<const std::uint8_t> pngRows() const { return {bytes_.get(), size()}; }
  // From the first pixel to the last, rows `rowStride()` bytes apart.
  std::span<std::uint8_t> pixelBytes() { return empty() ? std::span<std::uint8_t>{} : std::span(row(0), size() - 1); }
  std::size_t rowStride() const { return stride(); }

 private:
  std::size_t stride() const { return std::size_t{width_} * RgbaChannels + 1; }
  std::size_t size() const { return stride() * height_; }
  unsigned width_ = 0;
  unsigned height_ = 0;
  std::unique_ptr<std::uint8_t[]> bytes_;
};

}  // namespace veltra
