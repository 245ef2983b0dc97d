// The whole report job under libFuzzer: the input is a request as the shared block holds
// it (code page 949, ended by its first 0 byte), built into a report and saved. The
// artwork folder is empty, so each run spends its time on the request rather than on
// decoding backgrounds; reports and charts go to a scratch folder. Every request the
// reader takes must give a report or name a report type that has none: a library
// failure or an exception means the job let a value through that it should have bounded.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "job/report_job.h"
#include "support/temp_folder.h"

namespace {

const char* OutcomeName(veltra::JobOutcome outcome) {
  switch (outcome) {
    case veltra::JobOutcome::Saved: return "saved";
    case veltra::JobOutcome::InvalidRequest: return "invalid request";
    case veltra::JobOutcome::NoReportForType: return "no report for the type";
    case veltra::JobOutcome::LibraryFailure: return "library failure";
    case veltra::JobOutcome::Failed: return "failed";
  }
  return "?";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A request naming no report makes the PDF library print its error line on standard
  // output, once per run; libFuzzer reports on standard error.
  const int nowhere = ::open("/dev/null", O_WRONLY);
  if (nowhere < 0 || ::dup2(nowhere, STDOUT_FILENO) < 0) std::abort();
  ::close(nowhere);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Lives until the process ends, when its folders are removed.
  static const veltra::test::ScopedDataFolders folders(veltra::test::ScopedDataFolders::Artwork::Empty);
  veltra::PdfDocument document;
  if (!veltra::CreateReportDocument(document)) std::abort();
  const veltra::JobResult result =
      veltra::ReportJob(document, veltra::NarrowText(reinterpret_cast<const char*>(data), size));
  if (result.outcome == veltra::JobOutcome::LibraryFailure || result.outcome == veltra::JobOutcome::Failed) {
    std::fprintf(stderr, "job: %s: %s\n", OutcomeName(result.outcome), result.message.c_str());
    std::abort();
  }
  return 0;
}
