#pragma once
#include <gtest/gtest.h>
#include <locale.h>

#include <clocale>
#include <string>

namespace veltra::test {

// Sets a process locale whose decimal separator is a comma, as the window toolkit may,
// and puts the previous one back.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (locale_t probe = newlocale(LC_ALL_MASK, name, nullptr)) {
        freelocale(probe);
        if (std::setlocale(LC_ALL, name) != nullptr) return;
      }
    }
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

 private:
  std::string previous_;
};

}  // namespace veltra::test
