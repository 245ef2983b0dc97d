#pragma once
// Typed readers of request members. None of them fails: a missing or mistyped
// member reads as 0, 0.0, empty text, an empty array or an empty object, so that
// a sloppy request still gives a report. Keys are UTF-8 (in practice ASCII).
#include <string_view>

#include "json/json_value.h"
#include "platform/text_codec.h"

namespace veltra {

// Text reads like C atoi (decimal digits only), clamped to the 32-bit range; a number is truncated
// toward zero, and one outside the 32-bit range reads as -2147483648.
int GetIntField(const JsonObject& object, std::string_view key);
// The same 32-bit reading as GetIntField, through atol's rules.
int GetLongField(const JsonObject& object, std::string_view key);
// Text reads like C atof in the C locale, decimal numbers only: hexadecimal, "inf"
// and "nan" read as 0, as any other text that starts with no number does.
double GetDoubleField(const JsonObject& object, std::string_view key);
// Text in code page 949, cut at its first 0 unit; a number reads as its truncated
// integer ("87" for 87.5), a flag as "TRUE" or "FALSE".
NarrowText GetTextField(const JsonObject& object, std::string_view key);
// The member itself, not a copy, or one shared empty array or object: valid while
// the tree lives.
const JsonArray& GetArrayField(const JsonObject& object, std::string_view key);
const JsonObject& GetObjectField(const JsonObject& object, std::string_view key);

}  // namespace veltra
