#pragma once
// The report viewer inside the main window: every page of one PDF file, scrollable,
// with zoom, page navigation and found texts marked on the pages.
#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPdfView>
#include <QString>

#include "app/page_layout.h"
#include "app/text_search.h"

class QPdfDocument;

class CAcroAXDocShim : public QPdfView {
  Q_OBJECT

 public:
  // The name the viewer carries in the window, for finding it.
  static constexpr const char* WindowName = "AdobeWnd";
  // The zoom steps, in percent, that zooming in and out go through.
  static const QList<double>& ZoomStepsPercent();
  static double NextZoomInPercent(double percent);
  static double NextZoomOutPercent(double percent);

  explicit CAcroAXDocShim(QWidget* parent);
  ~CAcroAXDocShim() override;

  // Pages only, one below the other, with no navigation pane beside them.
  void ShowPagesOnly();
  // False when the file is missing or is no PDF the viewer can read. The whole file is
  // read at once: what is shown, printed, searched and saved as a copy stays the report
  // opened, whatever later becomes of the file.
  bool LoadFile(const QString& path);

  QPdfDocument* pdfDocument() const { return document_; }
  const QByteArray& fileBytes() const { return bytes_; }
  const QString& filePath() const { return path_; }

  // Zoom. The percent shown is the size of the pages on screen against their size at
  // 100 % (as large as on paper), whatever the zoom mode.
  void SetZoomPercent(double percent);
  void ZoomIn();
  void ZoomOut();
  // Zooms one step in (positive) or out about `anchor`, a point of the viewport that
  // keeps its place on the page.
  void ZoomStepAbout(int steps, QPoint anchor);
  void FitWidth();
  void FitPage();
  double zoomPercentShown() const;

  // Pages, counted from 0.
  int pageCount() const;
  // The page shown: the one asked for last while the view stays where that put it,
  // else the page crossing the line 40 % down the view.
  int currentPage() const { return currentPage_; }
  // The page's top edge at the top of the view, as far as the view can scroll.
  void GoToPage(int page);
  QRect PageRectInViewport(int page) const;
  veltra::PageLayout CurrentLayout() const;

  // Found texts: all of them marked, `current` (an index into `hits`, or -1) more so.
  void SetHits(const QList<veltra::TextHit>& hits, int current);
  const QList<veltra::TextHit>& hits() const { return hits_; }
  int currentHit() const { return currentHit_; }
  // Scrolls so that the hit is in view, a third down the view when it was not.
  void ShowHit(const veltra::TextHit& hit);
  // Where a hit's first rectangle is, in viewport pixels.
  QRectF HitRectInViewport(const veltra::TextHit& hit, int rect = 0) const;

 signals:
  void currentPageChanged(int page);
  void zoomShownChanged(double percent);
  // Once, when the first page has been drawn from its rendered image.
  void firstPageShown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void SetZoom(QPdfView::ZoomMode mode, double factor, QPoint anchor);
  void UpdateCurrentPage();
  void EmitZoomShown();
  const QList<QSizeF>& PagePointSizes() const;

  QPdfDocument* document_;
  QByteArray bytes_;
  QBuffer buffer_;
  QString path_;
  QList<QSizeF> pointSizes_;  // of the loaded document's pages
  qreal screenResolution_;
  int currentPage_ = 0;
  int requestedPage_ = -1;
  int requestedScroll_ = 0;
  int wheelDelta_ = 0;
  double zoomShown_ = 0.0;
  QList<veltra::TextHit> hits_;
  int currentHit_ = -1;
  bool firstPageRendered_ = false;
  bool firstPageShown_ = false;
};
