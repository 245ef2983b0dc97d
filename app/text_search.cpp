#include "app/text_search.h"

#include <QPdfDocument>
#include <QPdfLink>
#include <QPdfSearchModel>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/text_codec.h"

namespace veltra {
namespace {

constexpr unsigned char FirstLeadByte = 0x80;
constexpr int BitsPerByte = 8;

bool SameHit(const TextHit& a, const TextHit& b) { return a.page == b.page && a.rects == b.rects; }

}  // namespace

QString TextAsReadWithoutUnicodeMap(const QString& text) {
  NarrowText narrow;
  const std::string utf8 = text.toStdString();
  // A character the code page lacks would come back as "?".
  if (!Utf8ToCp949(utf8, narrow) || Cp949ToUtf8(narrow) != utf8) return QString();
  QString coded;
  for (std::size_t i = 0; i < narrow.size(); ++i) {
    const auto lead = static_cast<unsigned char>(narrow[i]);
    if (lead < FirstLeadByte || i + 1 == narrow.size()) {
      coded += QChar(lead);
    } else {
      const auto trail = static_cast<unsigned char>(narrow[++i]);
      coded += QChar(static_cast<char16_t>(lead << BitsPerByte | trail));
    }
  }
  return coded == text ? QString() : coded;
}

QList<TextHit> FindText(QPdfDocument* document, const QString& text) {
  QList<TextHit> hits;
  if (!document || text.isEmpty()) return hits;
  QStringList forms{text};
  const QString coded = TextAsReadWithoutUnicodeMap(text);
  if (!coded.isEmpty()) forms << coded;
  std::vector<std::unique_ptr<QPdfSearchModel>> models;
  for (const QString& form : forms) {
    models.push_back(std::make_unique<QPdfSearchModel>());
    models.back()->setDocument(document);
    models.back()->setSearchString(form);
  }
  for (int page = 0; page < document->pageCount(); ++page) {
    for (const auto& model : models) {
      for (const QPdfLink& link : model->resultsOnPage(page)) {
        const TextHit hit{page, link.rectangles()};
        if (hit.rects.isEmpty()) continue;
        if (std::none_of(hits.cbegin(), hits.cend(), [&](const TextHit& h) { return SameHit(h, hit); })) hits << hit;
      }
    }
  }
  return hits;
}

}  // namespace veltra
