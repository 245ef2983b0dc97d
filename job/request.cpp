#include "job/request.h"

#include <optional>
#include <vector>

#include "json/json_fields.h"
#include "json/json_parse.h"

namespace veltra {
namespace {

// A text whose length with its end mark reaches 2^30 bytes is not converted.
constexpr std::size_t MaxRequestBytesWithEndMark = (std::size_t{1} << 30) - 1;
constexpr const char* ReportTypeKey = "report_type";
constexpr const char* UnitListKey = "unit_list";

// One step from the root to a value: a member's key, or an element's index.
struct PathStep {
  const std::u16string* key = nullptr;
  std::size_t index = 0;
};

std::string FormatPath(const std::vector<PathStep>& path) {
  std::string text;
  for (const PathStep& step : path) {
    if (step.key) {
      if (!text.empty()) text += '.';
      text += Utf16ToUtf8(*step.key);
    } else {
      text += '[' + std::to_string(step.index) + ']';
    }
  }
  return text;
}

// The first list below `value` longer than MaxRequestListLength, described by its path
// from the root. The path is only spelled out for the list found.
std::optional<std::string> FindOverlongList(const JsonValue& value, std::vector<PathStep>& path) {
  if (value.array.size() > MaxRequestListLength) {
    return FormatPath(path) + " holds " + std::to_string(value.array.size()) + " elements, at most " +
           std::to_string(MaxRequestListLength);
  }
  for (std::size_t k = 0; k < value.array.size(); ++k) {
    path.push_back({nullptr, k});
    if (auto found = FindOverlongList(*value.array[k], path)) return found;
    path.pop_back();
  }
  for (const auto& [key, member] : value.object) {
    path.push_back({&key, 0});
    if (auto found = FindOverlongList(*member, path)) return found;
    path.pop_back();
  }
  return std::nullopt;
}

// What the request asks for beyond the limits, the units first as the more telling.
std::optional<std::string> FindExcess(const JsonValue& root) {
  const std::size_t units = GetArrayField(root.object, UnitListKey).size();
  if (units > MaxRequestUnits) {
    return std::string(UnitListKey) + " holds " + std::to_string(units) + " units, at most " +
           std::to_string(MaxRequestUnits);
  }
  std::vector<PathStep> path;
  return FindOverlongList(root, path);
}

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
  if (auto excess = FindExcess(*request.root)) {
    request.verdict = RequestVerdict::TooLarge;
    request.excess = std::move(*excess);
    return request;
  }
  request.verdict = RequestVerdict::Valid;
  request.reportType = GetIntField(request.root->object, ReportTypeKey);
  return request;
}

std::string DescribeVerdict(const ParsedRequest& request) {
  switch (request.verdict) {
    case RequestVerdict::NotValidJson: return "invalid request: not valid JSON";
    case RequestVerdict::NotJsonObject: return "invalid request: not a JSON object";
    case RequestVerdict::TooLarge: return "invalid request: too large: " + request.excess;
    case RequestVerdict::Valid: break;
  }
  return "valid request";
}

}  // namespace veltra
