#include "pdf/png_check.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace veltra {
namespace {

constexpr int MaxSupportedBitDepth = 8;
// Larger pictures than this are no artwork of ours, and the library's size arithmetic
// is 32-bit.
constexpr png_uint_32 MaxSideInPixels = 30000;
constexpr std::size_t SignatureSize = 8;
constexpr png_byte OpaqueAlpha = 0xFF;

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

// Splits one row of colour+alpha samples into the two planes.
void SplitRow(const std::vector<png_byte>& row, PngInspection& inspection, bool& opaque) {
  const int channels = inspection.colourChannels + 1;
  for (unsigned x = 0; x < inspection.width; ++x) {
    const png_byte* pixel = row.data() + static_cast<std::size_t>(x) * channels;
    inspection.colour.insert(inspection.colour.end(), pixel, pixel + inspection.colourChannels);
    inspection.alpha.push_back(pixel[inspection.colourChannels]);
    opaque = opaque && pixel[inspection.colourChannels] == OpaqueAlpha;
  }
}

// libpng reports errors by longjmp; nothing with a destructor lives between the setjmp
// and the calls that may jump (the vectors belong to the caller), so the jump skips no
// clean-up.
void Decode(ByteReader& reader, std::vector<png_byte>& row, PngInspection& inspection) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
  if (!png) return;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return;
  }
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &reader, ReadBytes);
    png_read_info(png, info);
    inspection.width = png_get_image_width(png, info);
    inspection.height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) > MaxSupportedBitDepth ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || png_get_valid(png, info, PNG_INFO_tRNS) ||
        inspection.width > MaxSideInPixels || inspection.height > MaxSideInPixels) {
      inspection.verdict = PngCheck::Unsupported;
    } else {
      inspection.hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0;
      inspection.colourChannels = (colourType & PNG_COLOR_MASK_COLOR) != 0 ? 3 : 1;
      row.resize(png_get_rowbytes(png, info));
      if (inspection.hasAlpha) {
        const std::size_t pixels = static_cast<std::size_t>(inspection.width) * inspection.height;
        inspection.colour.reserve(pixels * static_cast<std::size_t>(inspection.colourChannels));
        inspection.alpha.reserve(pixels);
      }
      bool opaque = true;
      for (png_uint_32 y = 0; y < inspection.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        if (inspection.hasAlpha) SplitRow(row, inspection, opaque);
      }
      png_read_end(png, nullptr);
      if (opaque) inspection.alpha.clear();
      inspection.verdict = PngCheck::Usable;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
}

}  // namespace

PngInspection InspectPng(std::string_view bytes) {
  PngInspection inspection;
  if (bytes.size() < SignatureSize ||
      png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, SignatureSize) != 0) {
    return inspection;
  }
  ByteReader reader{bytes};
  std::vector<png_byte> row;
  Decode(reader, row, inspection);
  if (inspection.verdict != PngCheck::Usable) {
    inspection.colour.clear();
    inspection.alpha.clear();
  }
  return inspection;
}

}  // namespace veltra
