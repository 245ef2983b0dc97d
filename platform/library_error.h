#pragma once
// The one exception type for a failure inside a C library (PDF, imaging, text).
// It is thrown where the failure is noticed and caught by the report job, which
// abandons the report.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace veltra {

class LibraryError : public std::runtime_error {
 public:
  // `explanation` says in words what went wrong, where the numbers alone do not.
  LibraryError(std::string call, std::uint32_t errorNumber, std::uint32_t detailNumber,
               const std::string& explanation = {});

  const std::string& call() const { return call_; }
  std::uint32_t errorNumber() const { return errorNumber_; }
  std::uint32_t detailNumber() const { return detailNumber_; }

 private:
  std::string call_;
  std::uint32_t errorNumber_;
  std::uint32_t detailNumber_;
};

}  // namespace veltra
