#pragma once
// Truncating a double to int the way the processor's own conversion does, without the
// undefined behaviour of a cast that does not fit.
#include <limits>

namespace veltra {

// Truncation toward zero. NaN and values whose truncation does not fit in int give the
// lowest int ("integer indefinite"); the range is tested before the cast.
inline int TruncateTowardZero(double value) {
  constexpr double Lowest = std::numeric_limits<int>::min();
  constexpr double BeyondHighest = -Lowest;
  if (!(value > Lowest - 1.0 && value < BeyondHighest)) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace veltra
