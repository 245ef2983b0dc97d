#pragma once
// Where the viewer (Qt 6.4's QPdfView, pages one below the other) places each page.
// The view keeps its layout to itself; these are the same sums, so that the window can
// tell which page is shown, bring a page or a point of it into view and mark a found
// text on it. The window's tests hold them against the view's scroll range and against
// the page on screen.
#include <QList>
#include <QMargins>
#include <QPdfView>
#include <QRect>
#include <QSize>
#include <QSizeF>

namespace veltra {

struct PageLayoutInput {
  QList<QSizeF> pagePointSizes;
  qreal screenResolution = 1.0;  // screen pixels per point at 100 %
  QPdfView::ZoomMode zoomMode = QPdfView::ZoomMode::Custom;
  qreal zoomFactor = 1.0;  // for ZoomMode::Custom
  QSize viewportSize;
  QMargins documentMargins;
  int pageSpacing = 0;
};

struct PageLayout {
  QList<QRect> pages;  // in the document's pixels; the scroll bars' values are the view's offset
  QSize documentSize;
};

PageLayout LayOutPages(const PageLayoutInput& input);

// The page that crosses the document's row `y`; in the gap between two pages the one
// above, before the first page the first one. -1 when there are no pages.
int PageAtRow(const PageLayout& layout, int y);

// The ratio of screen pixels to points at which `page` is shown.
qreal PageScale(const PageLayout& layout, const QList<QSizeF>& pagePointSizes, int page);

}  // namespace veltra
