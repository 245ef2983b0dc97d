/*
 * Runs one report job. ReportJob parses the request and records any invalid verdict; for a valid
 * request it calls Build, which looks up the report kind, draws the report, sets the document info
 * and saves the document. Each failure shown becomes a JobResult outcome with a message instead of
 * escaping as an exception. The document is freed before ReportJob returns, whichever path was
 * taken.
 */
#include "job/report_job.h"

#include <new>

#include "job/output_lock.h"
#include "job/report_info.h"
#include "job/report_kinds.h"
#include "platform/library_error.h"

namespace veltra {
namespace {

JobResult Build(PdfDocument& document, const ParsedRequest& request, const std::string& destination) {
  JobResult result;
  result.verdict = request.verdict;
  result.reportType = request.reportType;
  const ReportKind* kind = FindReportKind(request.reportType);
  if (!kind) {
    result.outcome = JobOutcome::NoReportForType;
    result.message = "no report for report_type " + std::to_string(request.reportType);
    // The output path stays empty and the library refuses to save there, printing its
    // error line as for any failed save.
    try {
      SaveDocument(document, std::string());
    } catch (const LibraryError&) {
    }
    return result;
  }
  // The lock lives until Build returns, so it covers both drawing and saving; the path for a
  // report type with no report never takes it.
  const OutputLock outputLock;
  try {
    const std::string reportPath = kind->build(document, request.root->object);
    const std::string outputPath = destination.empty() ? reportPath : destination;
    SetDocumentInfo(document, DescribeReport(*kind, request.root->object, ReportTime()));
    SaveDocument(document, outputPath);
    result.outcome = JobOutcome::Saved;
    result.savedPath = outputPath;
  } catch (const LibraryError& error) {
    result.outcome = JobOutcome::LibraryFailure;
    result.message = error.what();
  }
  return result;
}

}  // namespace

JobResult ReportJob(PdfDocument& document, const NarrowText& requestText, const std::string& destination) {
  JobResult result;
  try {
    const ParsedRequest request = ReadRequest(requestText);
    if (request.verdict != RequestVerdict::Valid) {
      result.outcome = JobOutcome::InvalidRequest;
      result.verdict = request.verdict;
      result.message = DescribeVerdict(request);
    } else {
      result = Build(document, request, destination);
    }
  } catch (const std::bad_alloc&) {
    result.outcome = JobOutcome::Failed;
    result.message = "out of memory";
  } catch (const std::exception& error) {
    result.outcome = JobOutcome::Failed;
    result.message = error.what();
  }
  // This sits outside the try, so it runs after every outcome, including the exceptions caught
  // above.
  document.Free();
  return result;
}

}  // namespace veltra
