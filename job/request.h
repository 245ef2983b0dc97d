#pragma once
// Reading a request text into its parsed tree and telling which report it asks for.
#include <string>

#include "json/json_value.h"
#include "platform/text_codec.h"

namespace veltra {

enum class RequestVerdict {
  NotValidJson,   // cannot be converted, empty, or not accepted by the reader
  NotJsonObject,  // valid JSON whose root is not an object
  Valid,          // an object; `reportType` says what it asks for
};

struct ParsedRequest {
  RequestVerdict verdict = RequestVerdict::NotValidJson;
  JsonTree root;
  int reportType = 0;  // the member report_type, read like every integer field
};

// The request text is narrow code page 949, ended by its first 0 byte at the latest.
ParsedRequest ReadRequest(const NarrowText& requestText);

// The words scripts rely on: "invalid request: not valid JSON" and so on.
std::string DescribeVerdict(RequestVerdict verdict);

}  // namespace veltra
