#pragma once
// The one report job: request text in, saved PDF out.
#include <string>

#include "platform/text_codec.h"
#include "job/request.h"
#include "pdf/pdf_document.h"

namespace veltra {

enum class JobOutcome {
  Saved,             // the report is at `savedPath`
  InvalidRequest,    // see `verdict`
  NoReportForType,   // valid request whose report_type names no report
  LibraryFailure,    // the PDF (or imaging) library failed; nothing was saved
  Failed,            // anything else, such as running out of memory
};

struct JobResult {
  JobOutcome outcome = JobOutcome::Failed;
  RequestVerdict verdict = RequestVerdict::NotValidJson;
  int reportType = 0;
  std::string savedPath;  // full path of the saved PDF when Saved
  std::string message;    // what went wrong otherwise
};

// Parses the request, builds the report it asks for into `document`, saves it and
// frees the document (on every path: the document is empty afterwards). The report is
// saved where the report itself says (its file in the report output folder), or at
// `destination` when one is given; its charts are written to the report output folder
// either way.
JobResult ReportJob(PdfDocument& document, const NarrowText& requestText, const std::string& destination = {});

}  // namespace veltra
