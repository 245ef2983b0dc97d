/*
 * Works out which pages to print and in what order, sets up a printer for the report, and prints
 * each page as a rendered image. The viewer pane calls PrepareReportPrinter before the print
 * dialog, so the paper and orientation follow the first page. PrintReport then lists the pages
 * through PagesToPrint. It renders each page with QPdfDocument::render, scales it into the sheet
 * with its proportions kept, and centres it.
 */
#include "app/report_printing.h"

#include <QImage>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <algorithm>

#include "app/window_texts.h"

namespace veltra {

QList<int> PagesToPrint(const QPrinter& printer, int pageCount, int currentPage) {
  QList<int> range;
  switch (printer.printRange()) {
    case QPrinter::CurrentPage:
      // A current page outside the document yields an empty list, and PrintReport then prints
      // nothing.
      if (currentPage >= 0 && currentPage < pageCount) range << currentPage;
      break;
    case QPrinter::PageRange: {
      const QPageRanges ranges = printer.pageRanges();
      for (int page = 0; page < pageCount; ++page) {
        // The printer's ranges are numbered from 1, while pages here are numbered from 0. An empty
        // range set means every page.
        if (ranges.isEmpty() || ranges.contains(page + 1)) range << page;
      }
      break;
    }
    case QPrinter::AllPages:
    case QPrinter::Selection:
      for (int page = 0; page < pageCount; ++page) range << page;
      break;
  }
  // The order is reversed before copies are added, so each copy runs last page first.
  if (printer.pageOrder() == QPrinter::LastPageFirst) std::reverse(range.begin(), range.end());

  // When the printer makes the copies itself, each page is listed once. Example: 3 pages and 2
  // copies give 0,1,2,0,1,2 when collated and 0,0,1,1,2,2 when not.
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
  QList<int> pages;
  if (printer.collateCopies()) {
    for (int copy = 0; copy < copies; ++copy) pages << range;
  } else {
    for (const int page : range) {
      for (int copy = 0; copy < copies; ++copy) pages << page;
    }
  }
  return pages;
}

void PrepareReportPrinter(QPrinter& printer, QPdfDocument& document, const QString& documentName) {
  printer.setDocName(documentName);
  printer.setCreator(QString::fromUtf8(ProgramName));
  // Full-page mode puts the painter's origin at the sheet's corner, which matches the
  // fullRectPixels sheet that PrintReport fills.
  printer.setFullPage(true);
  if (document.pageCount() > 0) {
    const QSizeF firstPage = document.pagePointSize(0);
    printer.setPageSize(QPageSize(firstPage, QPageSize::Point));
    // A first page wider than it is tall turns the paper to landscape.
    printer.setPageOrientation(firstPage.width() > firstPage.height() ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
  }
}

PrintOutcome PrintReport(QPdfDocument& document, QPrinter& printer, int currentPage,
                         const std::function<bool(int done, int total)>& progress) {
  const QList<int> pages = PagesToPrint(printer, document.pageCount(), currentPage);
  // Nothing to print counts as Printed, and the printer is never started.
  if (pages.isEmpty()) return PrintOutcome::Printed;
  QPainter painter;
  if (!painter.begin(&printer)) return PrintOutcome::Failed;
  const int deviceDpi = printer.resolution();
  // The image is rendered at no more than MaxPrintDotsPerInch. Example: a 1200 dpi printer gets
  // images at a quarter of the target's pixel size, which drawImage scales up.
  const int renderDpi = std::min(deviceDpi, MaxPrintDotsPerInch);
  const QSizeF sheet = printer.pageLayout().fullRectPixels(deviceDpi).size();
  // Holds the last rendered page, so uncollated copies (0,0,1,1) render each page only once.
  int renderedPage = -1;
  QImage picture;
  for (int i = 0; i < pages.size(); ++i) {
    // The progress callback is asked before each page; answering false aborts the job.
    if (progress && !progress(i, static_cast<int>(pages.size()))) {
      printer.abort();
      return PrintOutcome::Cancelled;
    }
    // A new sheet is started between pages, never before the first one.
    if (i > 0 && !printer.newPage()) {
      printer.abort();
      return PrintOutcome::Failed;
    }
    const int page = pages[i];
    const QSizeF drawn = document.pagePointSize(page).scaled(sheet, Qt::KeepAspectRatio);
    // Half of the space the scaled page leaves is put on each side, which centres it on the sheet.
    const QRectF target(QPointF((sheet.width() - drawn.width()) / 2, (sheet.height() - drawn.height()) / 2), drawn);
    if (page != renderedPage) {
      picture = document.render(page, (drawn * renderDpi / deviceDpi).toSize());
      renderedPage = page;
    }
    if (picture.isNull()) {
      printer.abort();
      return PrintOutcome::Failed;
    }
    painter.drawImage(target, picture);
  }
  // The final done == total report lets a progress display finish. Its answer is ignored.
  if (progress) progress(static_cast<int>(pages.size()), static_cast<int>(pages.size()));
  // Printing can still fail at the end, either while finishing the painter or in the printer's own
  // state.
  return painter.end() && printer.printerState() != QPrinter::Error ? PrintOutcome::Printed : PrintOutcome::Failed;
}

}  // namespace veltra
