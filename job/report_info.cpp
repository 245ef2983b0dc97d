/*
 * Decides when a report counts as made and what its document info says, taking the learner's name
 * from the request through LearnerInfo and the title and subject from the kind.
 */
#include "job/report_info.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "json/json_fields.h"

namespace veltra {
namespace {

constexpr const char* SourceDateEpochVariable = "SOURCE_DATE_EPOCH";
// The last second a PDF date (four-digit year) can hold: 9999-12-31 23:59:59 UTC.
constexpr long long LatestPdfTime = 253402300799LL;
constexpr const char* LearnerNameKey = "user_name";
constexpr std::string_view TitleSeparator = " - ";
constexpr std::string_view ProgramName = "VeltraReportMaker ";

}  // namespace

std::time_t ReportTime() {
  const char* value = std::getenv(SourceDateEpochVariable);
  if (value) {
    const std::string_view text(value);
    long long seconds = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Only a whole decimal number from 0 to LatestPdfTime is taken: "1700000000" is, while "17x",
    // "-5" or a number past the year 9999 fall back to the present time.
    if (error == std::errc() && end == text.data() + text.size() && seconds >= 0 && seconds <= LatestPdfTime) {
      return static_cast<std::time_t>(seconds);
    }
  }
  return std::time(nullptr);
}

DocumentInfo DescribeReport(const ReportKind& kind, const JsonObject& request, std::time_t created) {
  const NarrowText learner = GetTextField(LearnerInfo(kind, request), LearnerNameKey);
  DocumentInfo info;
  info.title = Cp949Text(kind.title);
  // With no user_name the separator is left out too.
  if (!learner.empty()) info.title += Cp949Text(TitleSeparator) + learner;
  info.subject = Cp949Text(kind.subject);
  info.creator = std::string(ProgramName) + VELTRA_VERSION;
  info.created = created;
  return info;
}

}  // namespace veltra
