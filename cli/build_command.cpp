#include <iostream>
#include <system_error>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "job/output_lock.h"
#include "job/report_job.h"
#include "platform/file_system.h"

namespace veltra::cli {

int RunBuild(const NarrowText& requestText, const std::optional<std::string>& outputFile) {
  PdfDocument document;
  if (!CreateReportDocument(document)) {
    std::cerr << "veltra-report: PDF Library call fail!\n";
    return ExitLibraryFailure;
  }
  // The copy is made under the same lock as the job, so no other job can replace the
  // saved report in between.
  std::optional<OutputLock> outputLock;
  try {
    if (outputFile) outputLock.emplace();
  } catch (const std::system_error& error) {
    std::cerr << "veltra-report: cannot lock the report folder: " << error.what() << "\n";
    return ExitLibraryFailure;
  }
  const JobResult result = ReportJob(document, requestText);
  switch (result.outcome) {
    case JobOutcome::Saved: break;
    case JobOutcome::InvalidRequest: std::cerr << result.message << "\n"; return ExitInvalidRequest;
    case JobOutcome::NoReportForType: std::cerr << result.message << "\n"; return ExitNoReportForType;
    case JobOutcome::LibraryFailure:
    case JobOutcome::Failed: std::cerr << "report not made: " << result.message << "\n"; return ExitLibraryFailure;
  }
  if (outputFile) {
    try {
      // Naming the saved report itself asks for nothing more.
      if (!IsSameFile(result.savedPath, *outputFile)) CopyFileReplacing(result.savedPath, *outputFile);
    } catch (const std::system_error& error) {
      std::cerr << "veltra-report: cannot write " << *outputFile << ": " << error.what() << "\n";
      std::cout << result.savedPath << "\n";
      return ExitLibraryFailure;
    }
  }
  std::cout << result.savedPath << "\n";
  return ExitSaved;
}

}  // namespace veltra::cli
