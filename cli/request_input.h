#pragma once
// Reading a request file and bringing it to the code page the job reads.
#include <optional>
#include <string>

#include "platform/text_codec.h"

namespace veltra::cli {

enum class RequestEncoding { Utf8, Cp949 };

// The encoding that --encoding names ("utf-8", "utf8" or "cp949"), or none.
std::optional<RequestEncoding> EncodingNamed(const std::string& name);

// The whole file, or standard input for "-"; none when it cannot be read, with the
// reason in `error`.
std::optional<std::string> ReadRequestBytes(const std::string& file, std::string& error);

// The request as the job reads it: code page 949. Text that is not UTF-8 when UTF-8 is
// expected is not JSON, and is handed on as empty text for the job to reject.
NarrowText ToRequestText(const std::string& bytes, RequestEncoding encoding);

// The request in code page 949 as the shared block carries it, or none with `error`
// naming what stops it: a 0 byte, or a UTF-8 character the code page lacks. Code page
// 949 bytes go on unchecked, as build takes them.
std::optional<NarrowText> ToBlockText(const std::string& bytes, RequestEncoding encoding, std::string& error);

}  // namespace veltra::cli
