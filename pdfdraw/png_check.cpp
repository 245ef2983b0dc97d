#include "pdfdraw/png_check.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace veltra {
namespace {

constexpr int MaxSupportedBitDepth = 8;
// Larger pictures than this are no artwork of ours, and the library's size arithmetic
// is 32-bit.
constexpr png_uint_32 MaxSideInPixels = 30000;

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

void SilentWarning(png_structp, png_const_charp) {}
// A broken file is an expected outcome here, reported by the verdict, not on stderr.
[[noreturn]] void SilentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// libpng reports errors by longjmp; nothing with a destructor lives between the setjmp
// and the calls that may jump, so the jump skips no clean-up.
PngCheck Decode(std::FILE* file, std::vector<png_byte>& row) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
  if (!png) return PngCheck::Broken;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return PngCheck::Broken;
  }
  volatile PngCheck verdict = PngCheck::Broken;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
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

PngCheck CheckPngFile(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return PngCheck::Broken;
  png_byte signature[8];
  if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    return PngCheck::Broken;
  }
  std::rewind(file.get());
  std::vector<png_byte> row;
  return Decode(file.get(), row);
}

}  // namespace veltra
