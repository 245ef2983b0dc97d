/*
 * Builds LibraryError's message in the C locale, so its numbers never take a locale-specific form.
 */
#include "platform/library_error.h"

#include "platform/c_locale.h"

namespace veltra {

// For example, call open, numbers 26 and 3 and "bad header" give "open failed: error 001A, detail
// 3: bad header". The base is built before `call` is moved.
LibraryError::LibraryError(std::string call, std::uint32_t errorNumber, std::uint32_t detailNumber,
                           const std::string& explanation)
    : std::runtime_error(FormatInCLocale("%s failed: error %04X, detail %u", call.c_str(), errorNumber, detailNumber) +
                         (explanation.empty() ? std::string() : ": " + explanation)),
      call_(std::move(call)),
      errorNumber_(errorNumber),
      detailNumber_(detailNumber) {}

}  // namespace veltra
