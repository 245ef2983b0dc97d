#pragma once
// The colour that fully transparent pixels keep in a picture with straight alpha.
#include <cstddef>
#include <cstdint>
#include <span>

namespace veltra {

// Gives every fully transparent pixel of `rgba` (8-bit straight RGBA, rows of `width`
// pixels without padding) the colour of its nearest visible pixels; their alpha stays
// 0. PDF viewers scale a picture's colour and its soft mask separately, so a colour
// left black there darkens the picture's anti-aliased edge. A picture with nothing
// visible becomes transparent white, the colour of the paper.
void FillTransparentColour(std::span<std::uint8_t> rgba, std::size_t width, std::size_t height);
// The same for rows that lie `rowStride` bytes apart.
void FillTransparentColour(std::span<std::uint8_t> rgba, std::size_t width, std::size_t height, std::size_t rowStride);

}  // namespace veltra
