#pragma once
// Number formatting for report texts, always in the C locale.
#include <cstdint>

#include "platform/text_codec.h"

namespace veltra {

NarrowText FormatInt(int value);               // "%d"
NarrowText FormatUnsigned(std::uint32_t value);  // "%u": -1 passed in reads 4294967295
NarrowText FormatFixed2(double value);         // "%.2f", rounded by the C library

}  // namespace veltra
