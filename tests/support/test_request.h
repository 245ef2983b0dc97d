#pragma once
// Requests and texts written in the tests as UTF-8.
#include <string>

#include "json/json_value.h"
#include "platform/text_codec.h"

namespace veltra::test {

// The parsed request; a test fails (and gets no tree) when it is not valid JSON.
JsonTree Parse(const std::string& utf8);

// The text in code page 949, as the reports draw it.
NarrowText Korean(const std::string& utf8);

}  // namespace veltra::test
