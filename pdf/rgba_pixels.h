#pragma once
// A picture held as its pixels: 8-bit red, green, blue and straight (not premultiplied)
// alpha, row after row, top row first.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace veltra {

inline constexpr int RgbaChannels = 4;

class RgbaPixels {
 public:
  RgbaPixels() = default;
  // The samples are left unset: the maker writes every one of them.
  RgbaPixels(unsigned width, unsigned height)
      : width_(width),
        height_(height),
        samples_(std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t{width} * height * RgbaChannels)) {}

  unsigned width() const { return width_; }
  unsigned height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  std::span<std::uint8_t> samples() { return {samples_.get(), size()}; }
  std::span<const std::uint8_t> samples() const { return {samples_.get(), size()}; }

 private:
  std::size_t size() const { return std::size_t{width_} * height_ * RgbaChannels; }
  unsigned width_ = 0;
  unsigned height_ = 0;
  std::unique_ptr<std::uint8_t[]> samples_;
};

}  // namespace veltra
