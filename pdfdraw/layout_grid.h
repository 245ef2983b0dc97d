#pragma once
// The layout grid: artwork and term-report positions are designed at 300 dpi on a
// 2481 x 3508 grid for the A4 page, y counted downward from the top edge.

namespace veltra {

inline constexpr double GridPageWidthPx = 2481.0;
inline constexpr double GridPageHeightPx = 3508.0;
// Grid pixels per point. The two differ in the fourth decimal: x distances always use
// the first, y distances the second.
inline constexpr double ArtworkScaleX = 4.167814593;
inline constexpr double ArtworkScaleY = 4.166815142;

// A grid x position or width in points.
inline float GridXToPoints(double gridX) { return static_cast<float>(gridX / ArtworkScaleX); }
// A grid height in points.
inline float GridHeightToPoints(double gridHeight) { return static_cast<float>(gridHeight / ArtworkScaleY); }
// A grid y position as a page y (points from the bottom edge).
inline float GridYToPageY(double gridY) { return static_cast<float>((GridPageHeightPx - gridY) / ArtworkScaleY); }
// A page y as a grid y.
inline float PageYToGridY(double pageY) { return static_cast<float>(GridPageHeightPx - pageY * ArtworkScaleY); }

}  // namespace veltra
