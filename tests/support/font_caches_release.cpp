// Leak checks run when the test program ends; the text libraries' font caches are
// released before, so that only real leaks are reported.
#include <gtest/gtest.h>

#include "charts/font_caches.h"

namespace veltra::test {
namespace {

class FontCachesRelease : public testing::Environment {
 public:
  void TearDown() override { ReleaseFontCaches(); }
};

[[maybe_unused]] testing::Environment* const Registered = testing::AddGlobalTestEnvironment(new FontCachesRelease);

}  // namespace
}  // namespace veltra::test
