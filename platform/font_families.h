#pragma once
// Font families that the charts name by their Windows names, resolved to installed
// families.
#include <optional>
#include <string>
#include <string_view>

namespace veltra {

// The installed family to draw `family` (UTF-8) with: the family itself when it is
// installed, else the Korean family that stands in for it when that is installed;
// none when neither is. The answer names exactly one family, so that the text
// library takes Hangul from that family's own file rather than from a fallback font.
std::optional<std::string> ResolveFontFamily(std::string_view family);

}  // namespace veltra
