#include "pixels/transparent_colour.h"

#include <array>
#include <vector>

namespace veltra {
namespace {

constexpr std::size_t Channels = 4;
constexpr std::size_t ColourChannels = 3;
constexpr std::size_t AlphaChannel = 3;
constexpr std::uint8_t Paper = 0xFF;
// A transparent pixel that has taken its colour lends it as fully as an opaque one.
constexpr std::uint32_t FilledWeight = 0xFF;

struct Offset {
  int dx;
  int dy;
};
constexpr std::array<Offset, 8> Neighbours = {
    Offset{-1, -1}, Offset{0, -1}, Offset{1, -1}, Offset{-1, 0}, Offset{1, 0}, Offset{-1, 1}, Offset{0, 1}, Offset{1, 1},
};

class PixelGrid {
 public:
  PixelGrid(std::size_t width, std::size_t height, std::size_t rowStride)
      : width_(width), height_(height), rowStride_(rowStride) {}

  // Where pixel `index` (counted row by row) starts in the bytes.
  std::size_t ByteOffset(std::size_t index) const { return index / width_ * rowStride_ + index % width_ * Channels; }

  template <typename Visit>
  void ForEachNeighbour(std::size_t index, Visit visit) const {
    const auto x = static_cast<long long>(index % width_);
    const auto y = static_cast<long long>(index / width_);
    for (const Offset& step : Neighbours) {
      const long long nx = x + step.dx;
      const long long ny = y + step.dy;
      if (nx < 0 || ny < 0 || nx >= static_cast<long long>(width_) || ny >= static_cast<long long>(height_)) continue;
      visit(static_cast<std::size_t>(ny) * width_ + static_cast<std::size_t>(nx));
    }
  }

 private:
  std::size_t width_;
  std::size_t height_;
  std::size_t rowStride_;
};

}  // namespace

void FillTransparentColour(std::span<std::uint8_t> rgba, std::size_t width, std::size_t height) {
  FillTransparentColour(rgba, width, height, width * Channels);
}

void FillTransparentColour(std::span<std::uint8_t> rgba, std::size_t width, std::size_t height, std::size_t rowStride) {
  const std::size_t pixels = width * height;
  const PixelGrid grid(width, height, rowStride);
  // The weight a pixel's colour lends to its transparent neighbours; 0 while it has no
  // colour yet. A visible pixel lends by its alpha: the straight colour of a faint edge
  // pixel is imprecise.
  std::vector<std::uint32_t> weight(pixels, 0);
  std::vector<bool> queued(pixels, false);
  for (std::size_t i = 0; i < pixels; ++i) {
    std::uint8_t* pixel = &rgba[grid.ByteOffset(i)];
    if (pixel[AlphaChannel] != 0) {
      weight[i] = pixel[AlphaChannel];
      queued[i] = true;
    } else {
      pixel[0] = pixel[1] = pixel[2] = Paper;
    }
  }
  // The colour spreads one ring of transparent pixels at a time, each pixel of a ring
  // taking the weighted mean of its neighbours coloured in earlier rings: every
  // transparent pixel ends up with the colour of the visible pixels nearest to it.
  std::vector<std::size_t> ring;
  for (std::size_t i = 0; i < pixels; ++i) {
    if (weight[i] == 0) continue;
    grid.ForEachNeighbour(i, [&](std::size_t n) {
      if (!queued[n]) {
        queued[n] = true;
        ring.push_back(n);
      }
    });
  }
  std::vector<std::array<std::uint8_t, ColourChannels>> colours;
  std::vector<std::size_t> nextRing;
  while (!ring.empty()) {
    colours.clear();
    for (const std::size_t i : ring) {
      std::array<std::uint64_t, ColourChannels> sum{};
      std::uint64_t total = 0;
      grid.ForEachNeighbour(i, [&](std::size_t n) {
        for (std::size_t c = 0; c < ColourChannels; ++c) sum[c] += std::uint64_t{rgba[grid.ByteOffset(n) + c]} * weight[n];
        total += weight[n];
      });
      std::array<std::uint8_t, ColourChannels> colour{};
      for (std::size_t c = 0; c < ColourChannels; ++c) colour[c] = static_cast<std::uint8_t>((sum[c] + total / 2) / total);
      colours.push_back(colour);
    }
    // Coloured only once the whole ring is worked out, so that no pixel takes its
    // colour from another of the same ring.
    nextRing.clear();
    for (std::size_t k = 0; k < ring.size(); ++k) {
      const std::size_t i = ring[k];
      for (std::size_t c = 0; c < ColourChannels; ++c) rgba[grid.ByteOffset(i) + c] = colours[k][c];
      weight[i] = FilledWeight;
      grid.ForEachNeighbour(i, [&](std::size_t n) {
        if (!queued[n]) {
          queued[n] = true;
          nextRing.push_back(n);
        }
      });
    }
    ring.swap(nextRing);
  }
}

}  // namespace veltra
