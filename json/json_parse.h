#pragma once
// The request reader. Its grammar, lax places included, is a contract with the
// programs that write requests: it is not standard JSON and must not become it.
#include "json/json_value.h"

namespace veltra {

// Arrays and objects nested deeper than this are rejected like any invalid text,
// so that neither reading nor freeing a tree can exhaust the stack.
inline constexpr int JsonMaxNestingDepth = 1024;

// Parses NUL-terminated UTF-16 text. Returns the root, or null when the text is
// not accepted, including a null pointer. Throws std::bad_alloc when memory runs
// out; nothing is left allocated then.
JsonTree JsonParse(const char16_t* text);

}  // namespace veltra
