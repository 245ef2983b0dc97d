#pragma once
// Finding a text in the report shown, for the find bar.
#include <QList>
#include <QRectF>
#include <QString>

class QPdfDocument;

namespace veltra {

// One occurrence: its page and the rectangles it covers there (one per line), in
// points from the page's top-left corner.
struct TextHit {
  int page = -1;
  QList<QRectF> rects;
};

// Every occurrence of `text` in `document`, page by page, ignoring case. Only the
// document's text is searched (QPdfSearchModel, PDFium).
QList<TextHit> FindText(QPdfDocument* document, const QString& text);

}  // namespace veltra
