#pragma once
// Font files that the reports name by their Windows paths, resolved to installed files.
#include <string>

namespace veltra {

// The file that stands in for a fixed Windows font path such as
// "C:\Windows\Fonts\NanumGothic.ttf". A path with no stand-in, or whose stand-in is
// not installed, is returned unchanged, so loading it fails like a missing font.
std::string ResolveFontFile(const std::string& windowsPath);

}  // namespace veltra
