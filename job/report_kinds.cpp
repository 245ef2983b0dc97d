#include "job/report_kinds.h"

#include <array>

#include "score_report/score_report.h"
#include "term_report/term_report.h"

namespace veltra {
namespace {

constexpr std::array Kinds = {
    ReportKind{2, "score report", BuildScoreReport},
    ReportKind{4, "term report", BuildTermReport},
};

}  // namespace

std::span<const ReportKind> ReportKinds() { return Kinds; }

const ReportKind* FindReportKind(int reportType) {
  for (const ReportKind& kind : Kinds) {
    if (kind.reportType == reportType) return &kind;
  }
  return nullptr;
}

}  // namespace veltra
