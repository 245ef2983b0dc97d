/*
 * Checks IsLoadableJpeg against a table of byte strings, each paired with whether it must be
 * accepted: built frame headers with one, three or four components pass, while two components, cut
 * or malformed segments, another format and empty input fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdf/jpeg_check.h"

namespace veltra {
namespace {

// A frame header of `components` after an optional application segment.
std::string Jpeg(char components, bool withApplicationSegment = false) {
  std::string bytes("\xFF\xD8", 2);
  if (withApplicationSegment) bytes += std::string("\xFF\xE0\x00\x06JFIF", 8);
  bytes += std::string("\xFF\xC0\x00\x11\x08\x00\x10\x00\x20", 9) + components + std::string(9, '\x01');
  return bytes;
}

TEST(JpegCheck, OnlyFilesTheLibraryAcceptsPass) {
  const struct {
    std::string bytes;
    bool loadable;
  } cases[] = {
      {Jpeg(3), true},
      {Jpeg(1, true), true},
      {Jpeg(4), true},
      {Jpeg(2), false},
      {Jpeg(3).substr(0, 10), false},
      {std::string("\xFF\xD8\xFF\xE0\x00\x01", 6), false},  // a length shorter than itself
      {std::string("\xFF\xD8\x12\x34\x00\x04\x00\x00", 8), false},
      {std::string("\x89PNG\r\n\x1a\n", 8), false},
      {"", false},
  };
  // PrintToString puts the misjudged bytes in the failure message, escaped so they stay readable.
  for (const auto& c : cases) EXPECT_EQ(IsLoadableJpeg(c.bytes), c.loadable) << testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace veltra
