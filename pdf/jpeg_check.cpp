/*
 * Walks the marker segments after the start marker, skipping each by its length, until a frame
 * header, whose component count decides. A short, malformed or frameless file is rejected.
 */
#include "pdf/jpeg_check.h"

#include <cstddef>
#include <cstdint>

namespace veltra {
namespace {

constexpr std::uint16_t StartOfImage = 0xFFD8;
// A marker's high byte must be 0xFF, and this mask tests just that byte.
constexpr std::uint16_t MarkerPrefix = 0xFF00;
// Baseline, extended, progressive and arithmetic frame headers: the ones the
// library reads its size and components from.
constexpr std::uint16_t FrameMarkers[] = {0xFFC0, 0xFFC1, 0xFFC2, 0xFFC9};
constexpr std::size_t SegmentLengthBytes = 2;
// Precision, height, width and component count follow a frame marker's length.
constexpr std::size_t ComponentsOffset = 5;

std::uint16_t ReadBigEndian16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]));
}

bool IsFrameMarker(std::uint16_t tag) {
  for (const std::uint16_t marker : FrameMarkers) {
    if (tag == marker) return true;
  }
  return false;
}

}  // namespace

bool IsLoadableJpeg(std::string_view bytes) {
  if (bytes.size() < 2 || ReadBigEndian16(bytes, 0) != StartOfImage) return false;
  std::size_t at = 2;
  for (;;) {
    // The subtraction cannot wrap: each step moves at to a segment end already checked to fit, so
    // at never exceeds the size.
    if (bytes.size() - at < 2 + SegmentLengthBytes) return false;
    const std::uint16_t tag = ReadBigEndian16(bytes, at);
    const std::uint16_t length = ReadBigEndian16(bytes, at + 2);
    const std::size_t segment = at + 2;
    if (IsFrameMarker(tag)) {
      // After the 2-byte length come precision (1 byte), then height and width (2 each), so for a
      // frame marker at offset 2 the count is at index 11.
      const std::size_t componentsAt = segment + SegmentLengthBytes + ComponentsOffset;
      if (componentsAt >= bytes.size()) return false;
      const unsigned components = static_cast<unsigned char>(bytes[componentsAt]);
      return components == 1 || components == 3 || components == 4;
    }
    if ((tag & MarkerPrefix) != MarkerPrefix || length < SegmentLengthBytes) return false;
    if (bytes.size() - segment < length) return false;
    at = segment + length;
  }
}

}  // namespace veltra
