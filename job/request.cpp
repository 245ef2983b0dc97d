#include "job/request.h"

#include "json/json_fields.h"
#include "json/json_parse.h"

namespace veltra {
namespace {

// A text whose length with its end mark reaches 2^30 bytes is not converted.
constexpr std::size_t MaxRequestBytesWithEndMark = (std::size_t{1} << 30) - 1;
constexpr const char* ReportTypeKey = "report_type";

}  // namespace

ParsedRequest ReadRequest(const NarrowText& requestText) {
  ParsedRequest request;
  // The request ends at its first 0 byte, as the text in the shared block does.
  const std::string_view text(requestText.c_str());
  if (text.size() + 1 > MaxRequestBytesWithEndMark) return request;
  // A byte the code page does not define must not cost the learner the report.
  const std::u16string wide = WidenCp949WithReplacement(text);
  request.root = JsonTree(JsonParse(wide.c_str()));
  if (!request.root) return request;
  if (request.root->kind != JsonType::Object) {
    request.verdict = RequestVerdict::NotJsonObject;
    return request;
  }
  request.verdict = RequestVerdict::Valid;
  request.reportType = GetIntField(request.root->object, ReportTypeKey);
  return request;
}

std::string DescribeVerdict(RequestVerdict verdict) {
  switch (verdict) {
    case RequestVerdict::NotValidJson: return "invalid request: not valid JSON";
    case RequestVerdict::NotJsonObject: return "invalid request: not a JSON object";
    case RequestVerdict::Valid: break;
  }
  return "valid request";
}

}  // namespace veltra
