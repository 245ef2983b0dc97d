#pragma once
// Writing a request tree back as text the reader accepts, and the round trip that
// the fuzz target and the corpus test check: what the reader takes from a request,
// written back and read again, is the same tree.
#include <optional>
#include <string>
#include <string_view>

#include "json/json_value.h"

namespace veltra::test {

// Text the reader reads back as exactly this tree, or none when a number has no such
// text (the reader's arithmetic is not correctly rounded, so the shortest decimal
// text of a double need not read back as that double).
std::optional<std::u16string> WriteJsonText(const JsonValue& value);

// Where two trees differ, or where a value holds a payload its kind does not fill;
// empty when they are the same.
std::string TreeDifference(const JsonValue& expected, const JsonValue& actual);

// Reads code page 949 bytes as the report job does (up to the first 0 byte) and, when
// the reader takes them, checks the round trip. Empty when all is well.
std::string RoundTripProblem(std::string_view requestBytes);

}  // namespace veltra::test
