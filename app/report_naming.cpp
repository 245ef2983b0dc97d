/*
 * Reads the learner's name and the report date from a request, and builds a file name for a copy
 * of the report from them and the report kind's title. ReadReportNaming parses the request, finds
 * the report kind, and takes the two fields from LearnerInfo after converting them from CP949 to
 * UTF-8. Any failure leaves the naming empty. SuggestedReportBaseName cuts the learner and date
 * parts and makes them safe through Part. It takes the kind's title from KindName and joins the
 * non-empty parts with "_".
 */
#include "app/report_naming.h"

#include <QStringList>
#include <exception>

#include "app/window_texts.h"
#include "json/json_fields.h"
#include "job/report_kinds.h"
#include "job/request.h"

namespace veltra {
namespace {

constexpr const char* UserNameKey = "user_name";
constexpr const char* ApplyDateKey = "apply_date";
constexpr const char* PartSeparator = "_";
constexpr const char* PdfSuffix = ".pdf";
constexpr QChar Replacement = u'_';
// Hangul takes three bytes a character in UTF-8; file names may have 255 bytes.
constexpr int MaxPartCharacters = 50;
constexpr char16_t FirstPrintable = 0x20;
constexpr char16_t Delete = 0x7F;

const QString& ForbiddenCharacters() {
  static const QString characters = QStringLiteral("\\/:*?\"<>|");
  return characters;
}

// The report's title without its spaces, as in 학습평가결과표.
QString KindName(int reportType) {
  const ReportKind* kind = FindReportKind(reportType);
  // An unknown type gets OtherReportKindName in place of a title. This includes the default 0 left
  // by an unread request.
  if (!kind) return QString::fromUtf8(OtherReportKindName);
  // The title is built from its data and size, so it does not depend on a terminating null.
  QString title = QString::fromUtf8(kind->title.data(), static_cast<qsizetype>(kind->title.size()));
  return title.remove(u' ');
}

QString Part(const std::string& utf8) {
  // The cut counts UTF-16 units, so a 50-unit cut can land inside a surrogate pair. Example: 49
  // Hangul syllables and then an emoji give 51 units; left(50) ends on the emoji's high surrogate,
  // which is dropped here, leaving 49.
  QString part = QString::fromStdString(utf8).left(MaxPartCharacters);
  if (!part.isEmpty() && part.back().isHighSurrogate()) part.chop(1);
  // Made safe after the cut, so trimming can make the part shorter than 50.
  return FileNameSafe(part);
}

}  // namespace

ReportNaming ReadReportNaming(const NarrowText& requestText) {
  ReportNaming naming;
  try {
    const ParsedRequest request = ReadRequest(requestText);
    // An invalid request leaves every field at its default, with reportType 0.
    if (request.verdict != RequestVerdict::Valid) return naming;
    naming.reportType = request.reportType;
    const JsonObject& root = request.root->object;
    const ReportKind* kind = FindReportKind(request.reportType);
    // The type is kept even when its kind is unknown, so KindName still has a value to fall back
    // from.
    if (!kind) return naming;
    const JsonObject& userInfo = LearnerInfo(*kind, root);
    naming.learnerName = Cp949ToUtf8(GetTextField(userInfo, UserNameKey));
    naming.reportDate = Cp949ToUtf8(GetTextField(userInfo, ApplyDateKey));
  } catch (const std::exception&) {
    // Only the name of a copy depends on it: the report is shown all the same.
    naming = ReportNaming();
  }
  return naming;
}

QString FileNameSafe(const QString& text) {
  QString safe = text;
  for (QChar& c : safe) {
    // Each bad character is swapped one for one, so the length stays the same before trimming.
    if (c.unicode() < FirstPrintable || c.unicode() == Delete || ForbiddenCharacters().contains(c)) c = Replacement;
  }
  // The text is trimmed, then loses its trailing dots, then is trimmed again. Example: "a b ."
  // becomes "a b ." after the first trim, then "a b ", then "a b".
  safe = safe.trimmed();
  while (safe.endsWith(u'.')) safe.chop(1);
  return safe.trimmed();
}

QString SuggestedReportBaseName(const ReportNaming& naming) {
  QStringList parts;
  for (const QString& part : {Part(naming.learnerName), KindName(naming.reportType), Part(naming.reportDate)}) {
    // Skipping empty parts avoids doubled or leading separators. With no learner the result is
    // "Kind_date", not "_Kind_date".
    if (!part.isEmpty()) parts << part;
  }
  return parts.join(QString::fromLatin1(PartSeparator));
}

QString SuggestedCopyName(const ReportNaming& naming) {
  return SuggestedReportBaseName(naming) + QString::fromLatin1(PdfSuffix);
}

}  // namespace veltra
