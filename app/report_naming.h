#pragma once
// What a copy of the report is called when the user saves or prints it: the learner,
// the kind of report and its date, as the request gives them.
#include <QString>
#include <string>

#include "platform/text_codec.h"

namespace veltra {

struct ReportNaming {
  int reportType = 0;
  std::string learnerName;  // user_name, UTF-8
  std::string reportDate;   // apply_date, UTF-8
};

// user_info's user_name and apply_date: user_info is a member of the request itself for
// the score report (report_type 2) and of overall_info for the term report (4). Empty
// texts when the request cannot be read or lacks them.
ReportNaming ReadReportNaming(const NarrowText& requestText);

// The learner, the kind of report and the date joined by "_", as in
// "이서윤_학습평가결과표_2026-12-10": empty parts are left out, each part is made safe
// for a file name and cut to a length that keeps the whole name short.
QString SuggestedReportBaseName(const ReportNaming& naming);
// The same with ".pdf".
QString SuggestedCopyName(const ReportNaming& naming);

// `text` with every character that a file name cannot hold on Linux, Windows or a USB
// stick (\ / : * ? " < > | and control characters) replaced by "_", and without spaces
// around it or dots at its end.
QString FileNameSafe(const QString& text);

}  // namespace veltra
