#pragma once
// What the job tells a report's document about itself.
#include <ctime>

#include "job/report_kinds.h"
#include "json/json_value.h"
#include "pdf/document_info.h"

namespace veltra {

// The time a report is made at: SOURCE_DATE_EPOCH (seconds since 1970, UTC) when it is
// set to one, so that the same request gives the same file; the present time otherwise.
std::time_t ReportTime();

// Title "<report title> - <learner's name>" (the title alone when the request names no
// learner), the report's subject, the program as creator, and `created`.
DocumentInfo DescribeReport(const ReportKind& kind, const JsonObject& request, std::time_t created);

}  // namespace veltra
