/*
 * Formats integers and two-decimal fixed values as narrow text through FormatInCLocale; 87.5 gives
 * "87.50".
 */
#include "json/number_format.h"

#include "platform/c_locale.h"

namespace veltra {

NarrowText FormatInt(int value) {
    return FormatInCLocale("%d", value);
}

NarrowText FormatUnsigned(std::uint32_t value) {
    return FormatInCLocale("%u", static_cast<unsigned>(value));
}

NarrowText FormatFixed2(double value) {
    return FormatInCLocale("%.2f", value);
}

}  // namespace veltra
