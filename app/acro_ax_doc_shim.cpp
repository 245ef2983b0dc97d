#include "app/acro_ax_doc_shim.h"

#include <QPdfDocument>
#include <QPdfPageRenderer>

namespace {

constexpr double FullSizePercent = 100.0;

}  // namespace

CAcroAXDocShim::CAcroAXDocShim(QWidget* parent) : QPdfView(parent), document_(new QPdfDocument(this)) {
  setObjectName(WindowName);
  // The view renders pages on a thread of its own by default, but the PDF renderer
  // behind it is not safe to use from two threads: render on the window's thread.
  if (auto* renderer = findChild<QPdfPageRenderer*>()) {
    renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
  }
  setDocument(document_);
}

// The document is a child, deleted after the view; when it closes it tells its view,
// which by then is half gone.
CAcroAXDocShim::~CAcroAXDocShim() { setDocument(nullptr); }

void CAcroAXDocShim::ShowPagesOnly() { setPageMode(QPdfView::PageMode::MultiPage); }

bool CAcroAXDocShim::LoadFile(const QString& path) { return document_->load(path) == QPdfDocument::Error::None; }

void CAcroAXDocShim::SetZoomPercent(double percent) {
  setZoomMode(QPdfView::ZoomMode::Custom);
  setZoomFactor(percent / FullSizePercent);
}
