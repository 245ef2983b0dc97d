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

// The reports' Korean text is drawn through a code-page-949 CMap with no ToUnicode map
// beside it, and PDFium then reads each character as its two code bytes taken for one
// UTF-16 unit ("이" C0CC as U+C0CC "샌"). This is `text` as PDFium reads it in such a
// document: what the find bar looks for besides the text itself, so that it also finds
// the text once the reports carry a ToUnicode map. Empty when the code page lacks a
// character of `text` or when the form is `text` itself (plain ASCII).
QString TextAsReadWithoutUnicodeMap(const QString& text);

}  // namespace veltra
