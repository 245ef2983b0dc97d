#pragma once
// The exit statuses of veltra-report, which scripts rely on.
namespace veltra::cli {

enum ExitStatus {
  ExitSaved = 0,
  ExitInvalidRequest = 1,
  ExitSomeNotSaved = 1,  // batch: some requests gave no report
  ExitNoReportForType = 2,
  ExitLibraryFailure = 3,
  ExitUsage = 64,
  ExitRequestBlockBusy = 75,
};

}  // namespace veltra::cli
