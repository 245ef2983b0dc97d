#pragma once
// Number formatting and reading that ignore the process locale: the window toolkit
// sets the locale from the environment, and a comma decimal separator must never
// reach a report.
#include <string>

namespace veltra {

// printf-style formatting in the C locale.
std::string FormatInCLocale(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The C library's strtod in the C locale. It also reads hexadecimal, "inf" and
// "nan": callers that want decimal numbers only pick them out first.
double ReadDoubleInCLocale(const char* text);

}  // namespace veltra
