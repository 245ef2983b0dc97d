/*
 * Runs a QPdfSearchModel over each page and collects its results as TextHits, skipping results
 * without rectangles.
 */
#include "app/text_search.h"

#include <QPdfDocument>
#include <QPdfLink>
#include <QPdfSearchModel>
#include <algorithm>

namespace veltra {
namespace {

bool SameHit(const TextHit& a, const TextHit& b) { return a.page == b.page && a.rects == b.rects; }

}  // namespace

QList<TextHit> FindText(QPdfDocument* document, const QString& text) {
  QList<TextHit> hits;
  if (!document || text.isEmpty()) return hits;
  QPdfSearchModel model;
  model.setDocument(document);
  model.setSearchString(text);
  for (int page = 0; page < document->pageCount(); ++page) {
    for (const QPdfLink& link : model.resultsOnPage(page)) {
      const TextHit hit{page, link.rectangles()};
      if (hit.rects.isEmpty()) continue;
      // A hit whose page and rectangles match one already found is dropped. The check is linear,
      // so the whole search is quadratic in the number of hits.
      if (std::none_of(hits.cbegin(), hits.cend(), [&](const TextHit& h) { return SameHit(h, hit); })) hits << hit;
    }
  }
  return hits;
}

}  // namespace veltra
