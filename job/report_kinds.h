#pragma once
// The reports there are: the one table the job, `check` and `--help` read. A new
// report is one row here and its builder.
#include <span>
#include <string>
#include <string_view>

#include "json/json_value.h"
#include "pdf/pdf_document.h"

namespace veltra {

// Draws the report a request asks for into the document and returns the full path the
// PDF is to be saved at. Throws LibraryError when a library fails.
using ReportBuilder = std::string (*)(PdfDocument& doc, const JsonObject& request);

struct ReportKind {
  int reportType;          // the request's report_type
  std::string_view name;   // what `check` answers, such as "score report"
  ReportBuilder build;
  // The document's title before the learner's name, and its subject (UTF-8).
  std::string_view title;
  std::string_view subject;
  // The members that lead from the request to the learner's user_info object.
  std::span<const std::string_view> learnerInfoPath;
};

std::span<const ReportKind> ReportKinds();

// The report of `reportType`, or null when there is none.
const ReportKind* FindReportKind(int reportType);

// The learner's user_info object of a request for `kind` (empty when it has none).
const JsonObject& LearnerInfo(const ReportKind& kind, const JsonObject& request);

}  // namespace veltra
