#include "job/report_kinds.h"

#include <array>

#include "score_report/score_report.h"
#include "term_report/term_report.h"

namespace veltra {
namespace {

constexpr std::array Kinds = {
    ReportKind{2, "score report", "학습 평가 결과표", BuildScoreReport},
    ReportKind{4, "term report", "종합 학습 분석", BuildTermReport},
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
