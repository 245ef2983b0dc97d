// The request reader under libFuzzer: the input is a request as the shared block holds
// it (code page 949, ended by its first 0 byte), read as the report job reads it.
// Whatever the reader takes must write back as text and read again as the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem = veltra::test::RoundTripProblem({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "round trip: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
