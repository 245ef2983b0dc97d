/*
 * Checks PNG file bytes before a picture goes into a PDF, filling a PngInspection with a verdict
 * and the data to embed. Pictures without alpha are checked chunk by chunk: each chunk's length
 * and CRC, the header's fields, the order of the IDAT chunks and the palette; their compressed
 * rows are only collected. Pictures with alpha get the same header check, then libpng decodes them
 * row by row into a colour plane and an alpha plane. InspectPng runs these steps in order and
 * empties every data field unless the verdict is Usable.
 */
#include "pdf/png_check.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <span>

#include "compress/zlib_compressor.h"

namespace veltra {
namespace {

// A 16-bit picture passes the validity check but is reported as Unsupported.
constexpr int MaxSupportedBitDepth = 8;
// Larger pictures than this are no artwork of ours, and the library's size arithmetic
// is 32-bit.
constexpr png_uint_32 MaxSideInPixels = 30000;
// Every PNG file opens with this many signature bytes; chunks start right after them.
constexpr std::size_t SignatureSize = 8;
constexpr png_byte OpaqueAlpha = 0xFF;

// Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC; the header's data is 13
// bytes and a palette entry 3.
constexpr std::size_t ChunkLengthSize = 4;
constexpr std::size_t ChunkTypeSize = 4;
constexpr std::size_t ChunkCrcSize = 4;
constexpr std::size_t HeaderSize = 13;
constexpr std::size_t PaletteEntrySize = 3;
constexpr std::size_t MostPaletteEntries = 256;
// The PNG format caps a chunk's length at 2^31 - 1.
constexpr std::uint32_t LargestChunk = 0x7FFFFFFF;
// A zlib stream starts with two bytes that are a multiple of 31 and name deflate (8).
constexpr unsigned ZlibCheckDivisor = 31;
constexpr unsigned ZlibMethodMask = 0x0F;
constexpr unsigned ZlibDeflate = 8;

// The colour type values of the PNG header.
enum PngColourType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, RgbAlpha = 6 };

// ---- Pictures without alpha: the chunks are walked, nothing is inflated. ----

std::uint32_t BigEndian32(const unsigned char* bytes) {
  // PNG stores integers most significant byte first: bytes 00 00 00 0D give 13.
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

// Both views point into the file's bytes and are valid only while those bytes are.
struct Chunk {
  std::string_view type;
  std::span<const std::uint8_t> data;
};

// Steps through the chunks after the signature, checking each one's length and CRC.
class ChunkReader {
 public:
  // Starts after the signature, which the caller has already checked.
  explicit ChunkReader(std::string_view bytes) : bytes_(bytes), position_(SignatureSize) {}

  // False at the end of the bytes or at a chunk that is cut short or corrupt.
  bool Next(Chunk& chunk) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes_.data()) + position_;
    const std::size_t left = bytes_.size() - position_;
    // Fewer than 12 bytes cannot hold even an empty chunk, so trailing bytes after the last whole
    // chunk end the walk.
    if (left < ChunkLengthSize + ChunkTypeSize + ChunkCrcSize) return false;
    const std::uint32_t length = BigEndian32(at);
    // The subtraction cannot wrap because at least 12 bytes are left; a length running past the
    // end of the file is refused.
    if (length > LargestChunk || left - (ChunkLengthSize + ChunkTypeSize + ChunkCrcSize) < length) return false;
    const std::span<const std::uint8_t> typeAndData(at + ChunkLengthSize, ChunkTypeSize + length);
    // The CRC covers the type and data but not the length, and it is stored right after the data.
    if (Crc32(0, typeAndData) != BigEndian32(typeAndData.data() + typeAndData.size())) return false;
    chunk.type = std::string_view(reinterpret_cast<const char*>(typeAndData.data()), ChunkTypeSize);
    chunk.data = typeAndData.subspan(ChunkTypeSize);
    // An IHDR chunk of length 13 moves the position on by 25 bytes.
    position_ += ChunkLengthSize + ChunkTypeSize + length + ChunkCrcSize;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t position_;
};

bool ValidDepth(int colourType, int bitDepth) {
  switch (colourType) {
    case Grey: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case Palette: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case Rgb:
    case GreyAlpha:
    case RgbAlpha: return bitDepth == 8 || bitDepth == 16;
    default: return false;
  }
}

// The header's verdict: Usable means "go on reading".
PngCheck ReadHeader(std::span<const std::uint8_t> data, PngInspection& inspection, int& colourType) {
  // Width and height take 4 bytes each, then one byte each for depth, colour type, compression,
  // filter and interlace.
  if (data.size() != HeaderSize) return PngCheck::Broken;
  inspection.width = BigEndian32(data.data());
  inspection.height = BigEndian32(data.data() + 4);
  inspection.bitDepth = data[8];
  colourType = data[9];
  const int compression = data[10];
  const int filter = data[11];
  const int interlace = data[12];
  // Values the format forbids make the file Broken.
  if (inspection.width == 0 || inspection.height == 0 || !ValidDepth(colourType, inspection.bitDepth) ||
      compression != 0 || filter != 0 || interlace > 1) {
    return PngCheck::Broken;
  }
  // Valid values the report does not carry over make it Unsupported: a 40000-pixel-wide 8-bit RGB
  // picture, for example.
  if (inspection.bitDepth > MaxSupportedBitDepth || interlace != 0 || inspection.width > MaxSideInPixels ||
      inspection.height > MaxSideInPixels) {
    return PngCheck::Unsupported;
  }
  inspection.hasAlpha = colourType == GreyAlpha || colourType == RgbAlpha;
  inspection.indexed = colourType == Palette;
  // Counts colour channels without alpha, so Grey, Palette and GreyAlpha all give 1.
  inspection.colourChannels = colourType == Rgb || colourType == RgbAlpha ? 3 : 1;
  return PngCheck::Usable;
}

// A chunk whose type starts with an upper-case letter is critical and must not be skipped;
// lower-case ones are ancillary.
bool IsCritical(std::string_view type) { return type[0] >= 'A' && type[0] <= 'Z'; }

bool StartsZlibStream(const std::vector<std::uint8_t>& data) {
  if (data.size() < 2) return false;
  // The usual header 78 9C passes: the low nibble of 0x78 is 8, and 0x789C is 30876, which is 31 x
  // 996.
  return (data[0] & ZlibMethodMask) == ZlibDeflate && ((unsigned{data[0]} << 8) | data[1]) % ZlibCheckDivisor == 0;
}

// Walks the chunks of a file whose signature was checked. For pictures with alpha only
// the header is read; they are decoded afterwards.
PngCheck ReadChunks(std::string_view bytes, PngInspection& inspection) {
  ChunkReader reader(bytes);
  Chunk chunk;
  // The header must be the first chunk.
  if (!reader.Next(chunk) || chunk.type != "IHDR") return PngCheck::Broken;
  int colourType = 0;
  const PngCheck header = ReadHeader(chunk.data, inspection, colourType);
  // Pictures with alpha return after the header, Usable or not; InspectPng decodes them
  // afterwards.
  if (header != PngCheck::Usable || inspection.hasAlpha) return header;
  bool transparency = false;
  bool rowsEnded = false;
  while (reader.Next(chunk)) {
    if (chunk.type == "IEND") {
      if (inspection.indexed && inspection.palette.empty()) return PngCheck::Broken;
      // Also catches a picture with no IDAT chunk at all, since an empty row buffer fails the
      // two-byte test.
      if (!StartsZlibStream(inspection.compressedRows)) return PngCheck::Broken;
      // A tRNS chunk anywhere before IEND makes an otherwise valid picture Unsupported.
      return transparency ? PngCheck::Unsupported : PngCheck::Usable;
    }
    if (chunk.type == "IDAT") {
      // IDAT chunks must follow one another; once another chunk has come after them, a further
      // IDAT is Broken.
      if (rowsEnded) return PngCheck::Broken;
      inspection.compressedRows.insert(inspection.compressedRows.end(), chunk.data.begin(), chunk.data.end());
      continue;
    }
    if (!inspection.compressedRows.empty()) rowsEnded = true;
    if (chunk.type == "PLTE") {
      const std::size_t entries = chunk.data.size() / PaletteEntrySize;
      // An indexed picture of depth 4 allows at most 16 entries; an RGB picture may carry a
      // palette of up to 256 entries, which is checked but not kept.
      const std::size_t mostEntries = inspection.indexed ? std::size_t{1} << inspection.bitDepth : MostPaletteEntries;
      if (chunk.data.size() % PaletteEntrySize != 0 || entries == 0 || entries > mostEntries ||
          (inspection.colourChannels == 1 && !inspection.indexed) || !inspection.compressedRows.empty()) {
        return PngCheck::Broken;
      }
      if (inspection.indexed) inspection.palette.assign(chunk.data.begin(), chunk.data.end());
    } else if (chunk.type == "tRNS") {
      transparency = true;
    } else if (IsCritical(chunk.type)) {
      // Unknown critical chunks are Broken; unknown ancillary ones are ignored.
      return PngCheck::Broken;
    }
  }
  // Reached when the chunks end without IEND, or at a truncated chunk or one whose CRC is wrong.
  return PngCheck::Broken;
}

// ---- Pictures with alpha: decoded with libpng. ----

struct ByteReader {
  std::string_view bytes;
  std::size_t position = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<ByteReader*>(png_get_io_ptr(png));
  // Asking for more bytes than remain raises a libpng error, which ends in a longjmp back to
  // DecodeAlpha.
  if (reader->bytes.size() - reader->position < count) png_error(png, "truncated");
  std::memcpy(out, reader->bytes.data() + reader->position, count);
  reader->position += count;
}

void SilentWarning(png_structp, png_const_charp) {}
// A broken file is an expected outcome here, reported by the verdict, not on stderr.
[[noreturn]] void SilentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Splits one row of colour+alpha samples into the two planes.
void SplitRow(const std::vector<png_byte>& row, PngInspection& inspection, bool& opaque) {
  // A grey-alpha pixel has 2 samples and an RGB-alpha pixel 4.
  const int channels = inspection.colourChannels + 1;
  for (unsigned x = 0; x < inspection.width; ++x) {
    const png_byte* pixel = row.data() + static_cast<std::size_t>(x) * channels;
    inspection.colour.insert(inspection.colour.end(), pixel, pixel + inspection.colourChannels);
    inspection.alpha.push_back(pixel[inspection.colourChannels]);
    // With width 2 and RGBA samples r1 g1 b1 a1 r2 g2 b2 a2, colour gains r1 g1 b1 r2 g2 b2 and
    // alpha gains a1 a2.
    opaque = opaque && pixel[inspection.colourChannels] == OpaqueAlpha;
  }
}

// libpng reports errors by longjmp; nothing with a destructor lives between the setjmp
// and the calls that may jump (the vectors belong to the caller), so the jump skips no
// clean-up. The header was checked already.
void DecodeAlpha(ByteReader& reader, std::vector<png_byte>& row, PngInspection& inspection) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
  // When libpng cannot allocate, the verdict stays as the caller set it.
  if (!png) return;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return;
  }
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &reader, ReadBytes);
    png_read_info(png, info);
    // A tRNS chunk is refused in an alpha picture as well.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
      inspection.verdict = PngCheck::Unsupported;
    } else {
      // Interlaced files were refused by the header check, so one png_read_row call per row yields
      // the rows in order.
      row.resize(png_get_rowbytes(png, info));
      const std::size_t pixels = static_cast<std::size_t>(inspection.width) * inspection.height;
      inspection.colour.reserve(pixels * static_cast<std::size_t>(inspection.colourChannels));
      inspection.alpha.reserve(pixels);
      bool opaque = true;
      for (png_uint_32 y = 0; y < inspection.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        SplitRow(row, inspection, opaque);
      }
      // Reads the chunks after the image data, so a corrupt chunk there still makes the file
      // Broken.
      png_read_end(png, nullptr);
      if (opaque) inspection.alpha.clear();
      inspection.verdict = PngCheck::Usable;
    }
  }
  // Runs on both paths, after a normal finish and after a longjmp from an error.
  png_destroy_read_struct(&png, &info, nullptr);
}

}  // namespace

// A file whose signature does not match keeps the default Broken verdict and empty fields.
PngInspection InspectPng(std::string_view bytes, AlphaPictures alphaPictures) {
  PngInspection inspection;
  if (bytes.size() < SignatureSize ||
      png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, SignatureSize) != 0) {
    return inspection;
  }
  inspection.verdict = ReadChunks(bytes, inspection);
  if (inspection.verdict == PngCheck::Usable && inspection.hasAlpha && alphaPictures == AlphaPictures::Decode) {
    // Preset so that a libpng error or an allocation failure inside DecodeAlpha leaves the file
    // Broken.
    inspection.verdict = PngCheck::Broken;
    ByteReader reader{bytes};
    std::vector<png_byte> row;
    DecodeAlpha(reader, row, inspection);
  }
  if (inspection.verdict != PngCheck::Usable) {
    // Planes that were partly filled before an error are dropped as well.
    inspection.compressedRows.clear();
    inspection.palette.clear();
    inspection.colour.clear();
    inspection.alpha.clear();
  }
  return inspection;
}

}  // namespace veltra
