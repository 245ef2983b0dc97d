#pragma once
// zlib-format (RFC 1950) compression of whole buffers, for the PNG files and the PDF
// streams we write.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

struct libdeflate_compressor;

namespace veltra {

// What a compressed stream is for. Each use has its own level, chosen by measurement
// (README.md, "Benchmarks"): chart PNG files are written for other programs and only
// need to be quick; PDF streams stay in the report and should stay small.
enum class CompressionUse { PngFile, PdfStream };

// Keeps its compressor and output buffer from one call to the next, so that pictures
// compressed one after another allocate and clear nothing large.
class ZlibCompressor {
 public:
  // Throws std::bad_alloc when the compressor cannot be made.
  explicit ZlibCompressor(CompressionUse use);
  ~ZlibCompressor();
  ZlibCompressor(const ZlibCompressor&) = delete;
  ZlibCompressor& operator=(const ZlibCompressor&) = delete;

  // The zlib stream of `input`, valid until the next call. Throws LibraryError when the
  // compressor fails.
  std::span<const std::uint8_t> Compress(std::span<const std::uint8_t> input);

 private:
  struct Release {
    void operator()(libdeflate_compressor* compressor) const noexcept;
  };
  std::unique_ptr<libdeflate_compressor, Release> compressor_;
  std::unique_ptr<std::uint8_t[]> output_;
  std::size_t capacity_ = 0;
};

// Inflates a whole zlib stream whose inflated size is known. False, with `output` in an
// unknown state, when the stream is corrupt or inflates to any other size.
bool ZlibInflate(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

// The CRC-32 of `bytes` continued from `crc` (0 to start), as PNG chunks carry it.
std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes);

}  // namespace veltra
