/*
 * Checks a request without building it: prints the verdict's description, the report kind's name,
 * or that no kind matches, each with its own exit status.
 */
#include <iostream>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "job/report_kinds.h"
#include "job/request.h"

namespace veltra::cli {

int RunCheck(const NarrowText& requestText) {
  const ParsedRequest request = ReadRequest(requestText);
  if (request.verdict != RequestVerdict::Valid) {
    std::cout << DescribeVerdict(request) << "\n";
    return ExitInvalidRequest;
  }
  // A valid request may still name a report_type that has no kind.
  if (const ReportKind* kind = FindReportKind(request.reportType)) {
    std::cout << kind->name << "\n";
    return ExitSaved;
  }
  std::cout << "no report for report_type " << request.reportType << "\n";
  return ExitNoReportForType;
}

}  // namespace veltra::cli
