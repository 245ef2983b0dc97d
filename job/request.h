#pragma once
// Reading a request text into its parsed tree and telling which report it asks for.
#include <cstddef>
#include <string>

#include "json/json_value.h"
#include "platform/text_codec.h"

namespace veltra {

enum class RequestVerdict {
  NotValidJson,   // cannot be converted, empty, or not accepted by the reader
  NotJsonObject,  // valid JSON whose root is not an object
  TooLarge,       // asks for more than one report may hold (the limits below)
  Valid,          // an object; `reportType` says what it asks for
};

// What one request may ask for, so that a report is made in bounded time and memory:
// the units of the term report (its top-level unit_list, two pages each), and the
// elements of any one list anywhere in the request.
inline constexpr std::size_t MaxRequestUnits = 200;
inline constexpr std::size_t MaxRequestListLength = 2000;

struct ParsedRequest {
  RequestVerdict verdict = RequestVerdict::NotValidJson;
  JsonTree root;
  int reportType = 0;       // the member report_type, read like every integer field
  std::string excess;       // TooLarge: which list holds how many, and the limit
};

// The request text is narrow code page 949, ended by its first 0 byte at the latest.
ParsedRequest ReadRequest(const NarrowText& requestText);

// The words scripts rely on: "invalid request: not valid JSON" and so on.
std::string DescribeVerdict(const ParsedRequest& request);

}  // namespace veltra
