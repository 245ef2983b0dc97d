#pragma once
// What the chart sections of the term report share: where their artwork lies, the
// reading of a scope, and pixel positions that never hand the drawing library a value
// it cannot take.
#include <optional>
#include <string>

#include "term_report/section_scope.h"

namespace veltra {

// The term report's artwork file `fileName`.
std::string TermArtworkPath(const std::string& fileName);

// Exactly 1 is Overall; every other value, even one outside the enumeration, is Unit.
inline bool IsOverallScope(SectionScope scope) { return scope == SectionScope::Overall; }

// `value` as a coordinate of a line or polygon: none for an infinite or NaN value; a
// finite value far beyond any canvas is brought to +-FarOffCanvasPixels, which draws
// the same pixels on the canvas and stays inside the range the drawing library
// computes in (unclamped rates can put a vertex anywhere).
inline constexpr double FarOffCanvasPixels = 1.0e6;
std::optional<float> CanvasCoordinate(double value);

}  // namespace veltra
