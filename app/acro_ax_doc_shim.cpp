/*
 * Wraps QPdfView as a viewer for one PDF held in memory. LoadFile reads the whole file into
 * bytes_, which a QBuffer hands to the owned QPdfDocument, and it caches each page's point size.
 * The view's page placement is worked out again through veltra::LayOutPages from the same inputs
 * the view uses. Zooming, page tracking, hit marking and scrolling to a hit all use it to map
 * between points on a page and viewport pixels. Zoom changes go through SetZoom, which keeps an
 * anchored point in place, and scrolls, resizes and zooms end in UpdateCurrentPage, which emits
 * when the shown page changes.
 */
#include "app/acro_ax_doc_shim.h"

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr double FullSizePercent = 100.0;
constexpr double PointsPerInch = 72.0;
// A zoom within this of a step counts as that step.
constexpr double ZoomStepTolerance = 0.5;
// The line that tells the current page, as far down the view as QPdfView draws it.
constexpr double CurrentPageLine = 0.4;
// A hit brought into view is placed this far down the view.
constexpr int HitRowDivisor = 3;
// One notch of a mouse wheel.
constexpr int WheelNotch = 120;
// Found texts: yellow for every hit, orange with an edge for the current one.
const QColor HitFill(255, 214, 0, 96);
const QColor CurrentHitFill(255, 140, 0, 128);
const QColor CurrentHitEdge(214, 84, 0);
constexpr int CurrentHitEdgeWidth = 2;

// Maps rectangle `rect` of a hit from page points to viewport pixels: it scales by the page's
// pixels per point, then shifts by the page's place in the layout less the scroll offset. For
// example, a hit at (100, 200) points on a page placed at (20, 1000), with scale 1.5 and scroll
// (0, 900), lands at (170, 400). An unknown page or an out-of-range rect index gives an empty
// rectangle.
QRectF HitRect(const veltra::PageLayout& layout, const QList<QSizeF>& sizes, const veltra::TextHit& hit, int rect,
               QPoint offset) {
  const qreal scale = veltra::PageScale(layout, sizes, hit.page);
  if (scale <= 0 || rect < 0 || rect >= hit.rects.size()) return QRectF();
  const QRectF& onPage = hit.rects[rect];
  const QPointF pageTopLeft = layout.pages[hit.page].topLeft() - offset;
  return QRectF(pageTopLeft + onPage.topLeft() * scale, onPage.size() * scale);
}

}  // namespace

const QList<double>& CAcroAXDocShim::ZoomStepsPercent() {
  // 300 % at most: the view keeps up to 20 page images, 32 MB each at that size.
  static const QList<double> steps{25, 33, 50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
  return steps;
}

// Takes the first step more than half a percent above `percent`, so 99.7 goes to 110 rather than
// 100; at or past the last step it stays at 300.
double CAcroAXDocShim::NextZoomInPercent(double percent) {
  for (const double step : ZoomStepsPercent()) {
    if (step > percent + ZoomStepTolerance) return step;
  }
  return ZoomStepsPercent().back();
}

double CAcroAXDocShim::NextZoomOutPercent(double percent) {
  const QList<double>& steps = ZoomStepsPercent();
  for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
    if (*step < percent - ZoomStepTolerance) return *step;
  }
  return steps.front();
}

CAcroAXDocShim::CAcroAXDocShim(QWidget* parent)
    : QPdfView(parent),
      document_(new QPdfDocument(this)),
      // The view's own scale, taken the same way when it is made.
      screenResolution_(QGuiApplication::primaryScreen()->logicalDotsPerInch() / PointsPerInch) {
  setObjectName(WindowName);
  // The view renders pages on a thread of its own by default, but the PDF renderer
  // behind it is not safe to use from two threads: render on the window's thread.
  if (auto* renderer = findChild<QPdfPageRenderer*>()) {
    renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
    // Records that page 0 has been rendered; paintEvent reads this flag to emit firstPageShown
    // once.
    connect(renderer, &QPdfPageRenderer::pageRendered, this, [this](int page) {
      if (page == 0) firstPageRendered_ = true;
    });
  }
  setDocument(document_);
  // These signals also catch zoom changes made by the base view itself; EmitZoomShown drops
  // repeats.
  connect(this, &QPdfView::zoomFactorChanged, this, &CAcroAXDocShim::EmitZoomShown);
  connect(this, &QPdfView::zoomModeChanged, this, &CAcroAXDocShim::EmitZoomShown);
}

// The document is a child, deleted after the view; when it closes it tells its view,
// which by then is half gone. It reads from the buffer, which goes before it.
CAcroAXDocShim::~CAcroAXDocShim() {
  setDocument(nullptr);
  document_->close();
}

void CAcroAXDocShim::ShowPagesOnly() { setPageMode(QPdfView::PageMode::MultiPage); }

bool CAcroAXDocShim::LoadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // The document reads through the buffer from bytes_, so both are closed before those bytes are
  // replaced.
  document_->close();
  buffer_.close();
  bytes_ = file.readAll();
  path_ = path;
  buffer_.setBuffer(&bytes_);
  buffer_.open(QIODevice::ReadOnly);
  document_->load(&buffer_);
  pointSizes_.clear();
  // Point sizes are cached once per load. pageCount is 0 unless the document is Ready, so a failed
  // load leaves this list empty.
  for (int page = 0; page < pageCount(); ++page) pointSizes_ << document_->pagePointSize(page);
  // A new file forgets any page asked for; UpdateCurrentPage then emits only if the page shown is
  // not page 0.
  requestedPage_ = -1;
  currentPage_ = 0;
  UpdateCurrentPage();
  // A file that opens but does not load gives false here, while its bytes and path stay recorded.
  return document_->status() == QPdfDocument::Status::Ready && document_->error() == QPdfDocument::Error::None;
}

const QList<QSizeF>& CAcroAXDocShim::PagePointSizes() const { return pointSizes_; }

int CAcroAXDocShim::pageCount() const {
  return document_->status() == QPdfDocument::Status::Ready ? document_->pageCount() : 0;
}

// Built anew on each call from the view's current zoom, viewport, margins and spacing, so it
// matches the view at that moment.
veltra::PageLayout CAcroAXDocShim::CurrentLayout() const {
  veltra::PageLayoutInput input;
  input.pagePointSizes = PagePointSizes();
  input.screenResolution = screenResolution_;
  input.zoomMode = zoomMode();
  input.zoomFactor = zoomFactor();
  input.viewportSize = viewport()->size();
  input.documentMargins = documentMargins();
  input.pageSpacing = pageSpacing();
  return veltra::LayOutPages(input);
}

QRect CAcroAXDocShim::PageRectInViewport(int page) const {
  const veltra::PageLayout layout = CurrentLayout();
  if (page < 0 || page >= layout.pages.size()) return QRect();
  // Subtracting the scroll bar values turns document pixels into viewport pixels; an unknown page
  // gives an empty rect.
  return layout.pages[page].translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

// Zoom.

void CAcroAXDocShim::SetZoomPercent(double percent) {
  // The anchor is the middle of the viewport's top edge. Passing 150 sets a factor of 1.5.
  SetZoom(QPdfView::ZoomMode::Custom, percent / FullSizePercent, QPoint(viewport()->width() / 2, 0));
}

void CAcroAXDocShim::ZoomIn() { ZoomStepAbout(1, QPoint(viewport()->width() / 2, 0)); }

void CAcroAXDocShim::ZoomOut() { ZoomStepAbout(-1, QPoint(viewport()->width() / 2, 0)); }

// Each step starts from the percent actually shown, so in a fit mode the steps start from the
// fitted size. For example, two steps in from 95 % go to 100, then 110.
void CAcroAXDocShim::ZoomStepAbout(int steps, QPoint anchor) {
  double percent = zoomPercentShown();
  for (int step = 0; step < std::abs(steps); ++step) {
    percent = steps > 0 ? NextZoomInPercent(percent) : NextZoomOutPercent(percent);
  }
  SetZoom(QPdfView::ZoomMode::Custom, percent / FullSizePercent, anchor);
}

// Only Custom mode uses the factor, so the fit modes ignore it; the top-left anchor keeps the
// top-left point in place.
void CAcroAXDocShim::FitWidth() { SetZoom(QPdfView::ZoomMode::FitToWidth, zoomFactor(), QPoint(0, 0)); }

void CAcroAXDocShim::FitPage() { SetZoom(QPdfView::ZoomMode::FitInView, zoomFactor(), QPoint(0, 0)); }

// In a fit mode the factor says nothing of the size shown, so the percent comes from the current
// page's scale against the 100 % scale. For example, a page drawn at 2.0 pixels per point on a
// 1.333 screen is shown at 150 %.
double CAcroAXDocShim::zoomPercentShown() const {
  if (zoomMode() == QPdfView::ZoomMode::Custom || pageCount() == 0) return zoomFactor() * FullSizePercent;
  const qreal scale = veltra::PageScale(CurrentLayout(), PagePointSizes(), std::max(currentPage_, 0));
  return scale / screenResolution_ * FullSizePercent;
}

// The point of the page under `anchor` stays under it; a view showing a page asked
// for keeps showing that page from its top.
void CAcroAXDocShim::SetZoom(QPdfView::ZoomMode mode, double factor, QPoint anchor) {
  QScrollBar* across = horizontalScrollBar();
  QScrollBar* down = verticalScrollBar();
  // Whether the view still sits where GoToPage put it; this must be read before the zoom changes
  // the scroll range.
  const bool onRequestedPage = requestedPage_ >= 0 && down->value() == requestedScroll_;
  const int requested = requestedPage_;
  const veltra::PageLayout before = CurrentLayout();
  const QPoint point = anchor + QPoint(across->value(), down->value());
  // The anchor's place on its page is kept as a share of the page's width and height, so it
  // survives the change of size. A point 300 px down a 1000 px page is 0.3 down, and after the
  // page doubles it is 600 px down.
  const int page = veltra::PageAtRow(before, point.y());
  QPointF share;
  if (page >= 0) {
    const QRect rect = before.pages[page];
    share = QPointF(qreal(point.x() - rect.left()) / rect.width(), qreal(point.y() - rect.top()) / rect.height());
  }

  setZoomMode(mode);
  if (mode == QPdfView::ZoomMode::Custom) setZoomFactor(factor);

  if (page >= 0) {
    // The layout is taken again after the zoom, so the same share gives the scroll that puts the
    // point back under the anchor.
    const QRect rect = CurrentLayout().pages[page];
    across->setValue(qRound(rect.left() + share.x() * rect.width()) - anchor.x());
    down->setValue(qRound(rect.top() + share.y() * rect.height()) - anchor.y());
  }
  // This overrides the anchored scroll just set.
  if (onRequestedPage) GoToPage(requested);
  UpdateCurrentPage();
  EmitZoomShown();
}

void CAcroAXDocShim::EmitZoomShown() {
  const double shown = zoomPercentShown();
  // Several paths report the same zoom (both view signals, resize, SetZoom), so a signal goes out
  // only on a change.
  if (shown == zoomShown_) return;
  zoomShown_ = shown;
  emit zoomShownChanged(shown);
}

// Pages.

void CAcroAXDocShim::GoToPage(int page) {
  const veltra::PageLayout layout = CurrentLayout();
  if (layout.pages.isEmpty()) return;
  // A page out of range clamps to the first or last page. The scroll is clamped as well, so the
  // last pages may not reach the top, and the remembered scroll equals the value actually set.
  page = std::clamp(page, 0, static_cast<int>(layout.pages.size()) - 1);
  QScrollBar* down = verticalScrollBar();
  requestedPage_ = page;
  requestedScroll_ = std::clamp(layout.pages[page].top(), down->minimum(), down->maximum());
  down->setValue(requestedScroll_);
  UpdateCurrentPage();
}

void CAcroAXDocShim::UpdateCurrentPage() {
  const int scroll = verticalScrollBar()->value();
  int page = 0;
  // The page asked for stays current only while the scroll is exactly where GoToPage set it. Any
  // other scroll forgets it and falls back to the 40 % line; with no pages the result is 0.
  if (requestedPage_ >= 0 && scroll == requestedScroll_) {
    page = requestedPage_;
  } else {
    requestedPage_ = -1;
    const int line = scroll + static_cast<int>(viewport()->height() * CurrentPageLine);
    page = std::max(veltra::PageAtRow(CurrentLayout(), line), 0);
  }
  if (page == currentPage_) return;
  currentPage_ = page;
  emit currentPageChanged(page);
}

// Found texts.

void CAcroAXDocShim::SetHits(const QList<veltra::TextHit>& hits, int current) {
  // The hits are only stored here; paintEvent draws them on the repaint this asks for.
  hits_ = hits;
  currentHit_ = current;
  viewport()->update();
}

QRectF CAcroAXDocShim::HitRectInViewport(const veltra::TextHit& hit, int rect) const {
  return HitRect(CurrentLayout(), PagePointSizes(), hit, rect,
                 QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

void CAcroAXDocShim::ShowHit(const veltra::TextHit& hit) {
  QRectF bounds;
  // The union of every rectangle of the hit. An empty union, as for an unknown page, leaves the
  // view where it is.
  for (int rect = 0; rect < hit.rects.size(); ++rect) bounds |= HitRectInViewport(hit, rect);
  if (bounds.isEmpty()) return;
  const QRect view = viewport()->rect();
  QScrollBar* across = horizontalScrollBar();
  QScrollBar* down = verticalScrollBar();
  if (bounds.top() < view.top() || bounds.bottom() > view.bottom()) {
    // Scrolling by the distance between the hit's centre and a third of the way down puts the
    // centre there. With a 600 px view and the centre at 900 px, the view scrolls down by 700.
    down->setValue(down->value() + qRound(bounds.center().y()) - view.height() / HitRowDivisor);
  }
  if (bounds.left() < view.left() || bounds.right() > view.right()) {
    across->setValue(across->value() + qRound(bounds.center().x()) - view.width() / 2);
  }
  // Scrolling to a hit ends any page asked for, so the current page is found again from the 40 %
  // line.
  requestedPage_ = -1;
  UpdateCurrentPage();
}

// Events.

void CAcroAXDocShim::paintEvent(QPaintEvent* event) {
  // The flag is read before the base paint, so firstPageShown fires only on a paint that began
  // with page 0 already rendered.
  const bool firstPageReady = firstPageRendered_;
  QPdfView::paintEvent(event);
  if (firstPageReady && !firstPageShown_) {
    firstPageShown_ = true;
    emit firstPageShown();
  }
  // Hits are painted over the pages in viewport pixels; rectangles outside the repainted area are
  // skipped.
  if (hits_.isEmpty()) return;
  const veltra::PageLayout layout = CurrentLayout();
  const QList<QSizeF>& sizes = PagePointSizes();
  const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
  QPainter painter(viewport());
  for (int i = 0; i < hits_.size(); ++i) {
    const bool current = i == currentHit_;
    for (int rect = 0; rect < hits_[i].rects.size(); ++rect) {
      const QRectF area = HitRect(layout, sizes, hits_[i], rect, offset);
      if (!area.intersects(event->rect())) continue;
      painter.fillRect(area, current ? CurrentHitFill : HitFill);
      if (current) {
        painter.setPen(QPen(CurrentHitEdge, CurrentHitEdgeWidth));
        painter.setBrush(Qt::NoBrush);
        // The edge is drawn one pixel outside the filled area.
        painter.drawRect(area.adjusted(-1, -1, 1, 1));
      }
    }
  }
}

void CAcroAXDocShim::wheelEvent(QWheelEvent* event) {
  // Without Ctrl the wheel scrolls as usual.
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QPdfView::wheelEvent(event);
    return;
  }
  // Deltas add up across events, so devices sending small deltas still zoom once per notch: 60,
  // 60, 60 zoom one step and keep 60. Integer division truncates toward zero, so zooming out works
  // the same way.
  wheelDelta_ += event->angleDelta().y();
  const int steps = wheelDelta_ / WheelNotch;
  if (steps != 0) {
    wheelDelta_ -= steps * WheelNotch;
    // Anchored at the mouse, so the point under the cursor stays there.
    ZoomStepAbout(steps, event->position().toPoint());
  }
  event->accept();
}

void CAcroAXDocShim::resizeEvent(QResizeEvent* event) {
  QPdfView::resizeEvent(event);
  UpdateCurrentPage();
  // Only the fit modes change size with the viewport; a custom zoom keeps its percent.
  if (zoomMode() != QPdfView::ZoomMode::Custom) EmitZoomShown();
}

void CAcroAXDocShim::scrollContentsBy(int dx, int dy) {
  QPdfView::scrollContentsBy(dx, dy);
  // Every scroll, whether by bar, wheel or code, updates the current page.
  UpdateCurrentPage();
}
