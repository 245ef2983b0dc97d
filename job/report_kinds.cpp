/*
 * Holds the fixed table of report kinds, with rows for types 2 and 4, and answers lookups over it.
 * FindReportKind scans the table and returns null for an unknown type.
 */
#include "job/report_kinds.h"

#include <array>

#include "json/json_fields.h"
#include "score_report/score_report.h"
#include "term_report/term_report.h"

namespace veltra {
namespace {

constexpr std::array<std::string_view, 1> ScoreLearnerInfo = {"user_info"};
constexpr std::array<std::string_view, 2> TermLearnerInfo = {"overall_info", "user_info"};

constexpr std::array Kinds = {
    ReportKind{2, "score report", BuildScoreReport, "학습 평가 결과표", "평가 점수와 문항별 결과", ScoreLearnerInfo},
    ReportKind{4, "term report", BuildTermReport, "종합 학습 분석", "과정 종합 분석과 단원별 학습 분석",
               TermLearnerInfo},
};

}  // namespace

std::span<const ReportKind> ReportKinds() { return Kinds; }

const JsonObject& LearnerInfo(const ReportKind& kind, const JsonObject& request) {
  const JsonObject* info = &request;
  // A missing or non-object member yields the shared empty object, so the walk never fails. For
  // the term report it reads overall_info, then user_info inside it.
  for (const std::string_view key : kind.learnerInfoPath) info = &GetObjectField(*info, key);
  return *info;
}

const ReportKind* FindReportKind(int reportType) {
  for (const ReportKind& kind : Kinds) {
    if (kind.reportType == reportType) return &kind;
  }
  return nullptr;
}

}  // namespace veltra
