#include "pdf/document_info.h"

#include <chrono>

#include "pdf/pdf_fonts.h"

namespace veltra {
namespace {

constexpr char UtcOffsetSign = '+';

HPDF_Date UtcDate(std::time_t time) {
  using namespace std::chrono;
  const sys_seconds instant{seconds{time}};
  const sys_days day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss clock{instant - day};
  return HPDF_Date{static_cast<HPDF_INT>(static_cast<int>(date.year())),
                   static_cast<HPDF_INT>(static_cast<unsigned>(date.month())),
                   static_cast<HPDF_INT>(static_cast<unsigned>(date.day())),
                   static_cast<HPDF_INT>(clock.hours().count()),
                   static_cast<HPDF_INT>(clock.minutes().count()),
                   static_cast<HPDF_INT>(clock.seconds().count()),
                   UtcOffsetSign,
                   0,
                   0};
}

}  // namespace

void SetDocumentInfo(PdfDocument& doc, const DocumentInfo& info) {
  // The library writes information strings as UTF-16 text strings through the current
  // encoder; without one it would write the code page 949 bytes as they are.
  HPDF_SetCurrentEncoder(doc.get(), KoreanTextEncoder);
  HPDF_SetInfoAttr(doc.get(), HPDF_INFO_TITLE, info.title.c_str());
  HPDF_SetInfoAttr(doc.get(), HPDF_INFO_SUBJECT, info.subject.c_str());
  HPDF_SetInfoAttr(doc.get(), HPDF_INFO_CREATOR, info.creator.c_str());
  const HPDF_Date created = UtcDate(info.created);
  HPDF_SetInfoDateAttr(doc.get(), HPDF_INFO_CREATION_DATE, created);
  HPDF_SetInfoDateAttr(doc.get(), HPDF_INFO_MOD_DATE, created);
  doc.ThrowIfFailed();
  for (const std::string* text : {&info.title, &info.subject, &info.creator}) doc.DigestContent(*text);
  doc.DigestContent(std::to_string(info.created));
}

}  // namespace veltra
