#include "compress/zlib_compressor.h"

#include <libdeflate.h>

#include <new>

#include "platform/library_error.h"

namespace veltra {
namespace {

// libdeflate levels, picked by processor time on the charts of a term report unit
// (README.md, "Benchmarks"). Level 1 runs the fewest instructions but takes the longest
// on chart rows (it waits on memory), so instruction counts do not decide here. For
// PNG files level 2 is the quickest; for PDF streams level 7 keeps the report as small
// as zlib's default level did, in half of zlib's time.
int LevelFor(CompressionUse use) {
  constexpr int PngFileLevel = 2;
  constexpr int PdfStreamLevel = 7;
  return use == CompressionUse::PngFile ? PngFileLevel : PdfStreamLevel;
}

}  // namespace

void ZlibCompressor::Release::operator()(libdeflate_compressor* compressor) const noexcept {
  libdeflate_free_compressor(compressor);
}

ZlibCompressor::ZlibCompressor(CompressionUse use) : compressor_(libdeflate_alloc_compressor(LevelFor(use))) {
  if (!compressor_) throw std::bad_alloc();
}

ZlibCompressor::~ZlibCompressor() = default;

std::span<const std::uint8_t> ZlibCompressor::Compress(std::span<const std::uint8_t> input) {
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor_.get(), input.size());
  if (bound > capacity_) {
    // Nothing is kept from the last picture, so the larger buffer need not be cleared.
    output_ = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
    capacity_ = bound;
  }
  const std::size_t written =
      libdeflate_zlib_compress(compressor_.get(), input.data(), input.size(), output_.get(), capacity_);
  if (written == 0) throw LibraryError("libdeflate_zlib_compress", 0, 0);
  return {output_.get(), written};
}

bool ZlibInflate(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
  struct Release {
    void operator()(libdeflate_decompressor* decompressor) const noexcept { libdeflate_free_decompressor(decompressor); }
  };
  const std::unique_ptr<libdeflate_decompressor, Release> decompressor(libdeflate_alloc_decompressor());
  if (!decompressor) throw std::bad_alloc();
  // With no place for the actual size, anything but exactly `output.size()` bytes fails.
  return libdeflate_zlib_decompress(decompressor.get(), input.data(), input.size(), output.data(), output.size(),
                                    nullptr) == LIBDEFLATE_SUCCESS;
}

std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
  return libdeflate_crc32(crc, bytes.data(), bytes.size());
}

}  // namespace veltra
