/*
 * Turns UTF-8 test text into the forms the code under test reads: UTF-16 for the JSON parser and
 * code page 949 for drawn text.
 */
#include "support/test_request.h"

#include <gtest/gtest.h>

#include "json/json_parse.h"

namespace veltra::test {

JsonTree Parse(const std::string& utf8) {
  JsonTree tree(JsonParse(Utf8ToUtf16(utf8).c_str()));
  EXPECT_NE(tree, nullptr) << utf8;
  return tree;
}

NarrowText Korean(const std::string& utf8) {
  NarrowText narrow;
  Utf8ToCp949(utf8, narrow);
  return narrow;
}

}  // namespace veltra::test
