#include "platform/c_locale.h"

#include <locale.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace veltra {
namespace {

locale_t CLocale() {
  // Created once and kept for the life of the process.
  static const locale_t locale = [] {
    const locale_t created = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (created == static_cast<locale_t>(0)) throw std::runtime_error("newlocale C failed");
    return created;
  }();
  return locale;
}

// Switches this thread to the C locale for the lifetime of the object.
class ScopedCLocale {
 public:
  ScopedCLocale() : previous_(uselocale(CLocale())) {}
  ~ScopedCLocale() { uselocale(previous_); }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

std::string FormatInCLocale(const char* format, ...) {
  ScopedCLocale cLocale;
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<std::size_t>(length));
    std::vsnprintf(text.data(), text.size() + 1, format, args);
  }
  va_end(args);
  return text;
}

double ReadDoubleInCLocale(const char* text) { return strtod_l(text, nullptr, CLocale()); }

}  // namespace veltra
