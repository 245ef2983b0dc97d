#include "pdf/document_info.h"

#include <chrono>

#include "pdf/pdf_fonts.h"

namespace veltra {
namespace {

constexpr char UtcOffsetSign = '+';
// The library keeps a string to 65,535 bytes and fails the document on a longer one. A
// title is read in a viewer's title bar: a learner's name of thousands of characters is
// cut well below that, after a whole character, and ends in "…" (code page 949).
constexpr std::size_t MostInfoTextBytes = 1000;
constexpr const char* Ellipsis = "\xA1\xA6";

NarrowText CutForInfo(const NarrowText& text) {
  if (text.size() <= MostInfoTextBytes) return text;
  std::size_t end = 0;
  for (std::size_t next = 0; next <= MostInfoTextBytes;) {
    end = next;
    next += IsCp949LeadByte(text[next]) ? 2 : 1;
  }
  return text.substr(0, end) + Ellipsis;
}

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
  HPDF_SetInfoAttr(doc.get(), HPDF_INFO_TITLE, CutForInfo(info.title).c_str());
  HPDF_SetInfoAttr(doc.get(), HPDF_INFO_SUBJECT, CutForInfo(info.subject).c_str());
  HPDF_SetInfoAttr(doc.get(), HPDF_INFO_CREATOR, CutForInfo(info.creator).c_str());
  const HPDF_Date created = UtcDate(info.created);
  HPDF_SetInfoDateAttr(doc.get(), HPDF_INFO_CREATION_DATE, created);
  HPDF_SetInfoDateAttr(doc.get(), HPDF_INFO_MOD_DATE, created);
  doc.ThrowIfFailed();
  for (const std::string* text : {&info.title, &info.subject, &info.creator}) doc.DigestContent(*text);
  doc.DigestContent(std::to_string(info.created));
}

}  // namespace veltra
