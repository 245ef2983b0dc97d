/*
 * Repeats QPdfView's page placement. It sizes each page in pixels from its point size and zoom
 * mode, then stacks the pages top to bottom with spacing, centred across the view. PageAtRow and
 * PageScale read the resulting layout to map rows to pages and pixels to points.
 */
#include "app/page_layout.h"

#include <algorithm>

namespace veltra {

PageLayout LayOutPages(const PageLayoutInput& input) {
  PageLayout layout;
  const QMargins& margins = input.documentMargins;
  const int horizontalMargins = margins.left() + margins.right();
  int widest = 0;
  for (const QSizeF& points : input.pagePointSizes) {
    QSize size;
    switch (input.zoomMode) {
      // An A4 page of 595 × 842 points at 1.333 pixels per point and factor 1.5 comes to about
      // 1190 × 1684 pixels.
      case QPdfView::ZoomMode::Custom: size = QSizeF(points * input.screenResolution * input.zoomFactor).toSize(); break;
      case QPdfView::ZoomMode::FitToWidth: {
        size = QSizeF(points * input.screenResolution).toSize();
        // Each page is scaled by its own factor to the viewport width less the side margins.
        const qreal factor = qreal(input.viewportSize.width() - horizontalMargins) / qreal(size.width());
        size *= factor;
        break;
      }
      case QPdfView::ZoomMode::FitInView: {
        // Each page is fitted inside the viewport less the side margins and one page spacing,
        // keeping its aspect ratio.
        const QSize room = input.viewportSize + QSize(-horizontalMargins, -input.pageSpacing);
        size = QSizeF(points * input.screenResolution).toSize().scaled(room, Qt::KeepAspectRatio);
        break;
      }
    }
    widest = std::max(widest, size.width());
    layout.pages.append(QRect(QPoint(0, 0), size));
  }
  const int documentWidth = widest + horizontalMargins;
  int y = margins.top();
  for (QRect& page : layout.pages) {
    // Centred across the view, or across the document when that is wider.
    const int x = (std::max(documentWidth, input.viewportSize.width()) - page.width()) / 2;
    page.moveTopLeft(QPoint(x, y));
    y += page.height() + input.pageSpacing;
  }
  y += margins.bottom();
  layout.documentSize = QSize(documentWidth, y);
  return layout;
}

int PageAtRow(const PageLayout& layout, int y) {
  int page = layout.pages.isEmpty() ? -1 : 0;
  for (int i = 0; i < layout.pages.size(); ++i) {
    if (layout.pages[i].top() <= y) page = i;
  }
  return page;
}

qreal PageScale(const PageLayout& layout, const QList<QSizeF>& pagePointSizes, int page) {
  // An unknown page or one with no width gives 0, which HitRect treats as nothing to draw.
  if (page < 0 || page >= layout.pages.size() || page >= pagePointSizes.size() || pagePointSizes[page].width() <= 0) {
    return 0.0;
  }
  return layout.pages[page].width() / pagePointSizes[page].width();
}

}  // namespace veltra
