/*
 * Resolves the term report's artwork paths and turns chart coordinates into finite, bounded float
 * values for the drawing library.
 */
#include "term_report/chart_artwork.h"

#include <algorithm>
#include <cmath>

#include "paths/data_folders.h"

namespace veltra {

std::string TermArtworkPath(const std::string& fileName) { return ArtworkPath(ArtworkSet::TermReport, fileName); }

std::optional<float> CanvasCoordinate(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return static_cast<float>(std::clamp(value, -FarOffCanvasPixels, FarOffCanvasPixels));
}

}  // namespace veltra
