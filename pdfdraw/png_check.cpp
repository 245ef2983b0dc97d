#include "pdfdraw/png_check.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

namespace veltra {
namespace {

constexpr int MaxSupportedBitDepth = 8;
// Larger pictures than this are no artwork of ours, and the library's size arithmetic
// is 32-bit.
constexpr png_uint_32 MaxSideInPixels = 30000;

struct ByteReader {
  std::string_view bytes;
  std::size_t position = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<ByteReader*>(png_get_io_ptr(png));
  if (reader->bytes.size() - reader->position < count) png_error(png, "truncated");
  std::memcpy(out, reader->bytes.data() + reader->position, count);
  reader->position += count;
}

void SilentWarning(png_structp, png_const_charp) {}
// A broken file is an expected outcome here, reported by the verdict, not on stderr.
[[noreturn]] void SilentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// libpng reports errors by longjmp; nothing with a destructor lives between the setjmp
// and the calls that may jump, so the jump skips no clean-up.
PngCheck Decode(ByteReader& reader, std::vector<png_byte>& row) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
  if (!png) return PngCheck::Broken;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return PngCheck::Broken;
  }
  volatile PngCheck verdict = PngCheck::Broken;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &reader, ReadBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (png_get_bit_depth(png, info) > MaxSupportedBitDepth ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || png_get_valid(png, info, PNG_INFO_tRNS) ||
        width > MaxSideInPixels || height > MaxSideInPixels) {
      verdict = PngCheck::Unsupported;
    } else {
      row.resize(png_get_rowbytes(png, info));
      for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, row.data(), nullptr);
      png_read_end(png, nullptr);
      verdict = PngCheck::Usable;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return verdict;
}

}  // namespace

PngCheck CheckPngData(std::string_view bytes) {
  constexpr std::size_t SignatureSize = 8;
  if (bytes.size() < SignatureSize ||
      png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, SignatureSize) != 0) {
    return PngCheck::Broken;
  }
  ByteReader reader{bytes};
  std::vector<png_byte> row;
  return Decode(reader, row);
}

}  // namespace veltra
