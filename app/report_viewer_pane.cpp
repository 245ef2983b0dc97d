/*
 * Builds the report pane and keeps it in step with the viewer. The pane holds a toolbar of named
 * commands, a splitter with the outline beside the viewer, and a find bar below them. AddCommand
 * makes each command a direct child QAction named "<name>Action", and command() looks them up by
 * that name. UpdatePageControls, UpdateZoomControls and the find methods switch those commands on
 * and off as the viewer's signals arrive. ReportLoaded must run after each report enters the
 * viewer, because it sizes the page validator, the page count and the outline command. Finding
 * keeps the hits for searchedText_ in hits_, with currentHit_ as the index shown.
 */
#include "app/report_viewer_pane.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QIcon>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "app/acro_ax_doc_shim.h"
#include "app/find_bar.h"
#include "app/message_box.h"
#include "app/outline_pane.h"
#include "app/save_copy.h"
#include "app/window_texts.h"

namespace {

// Appended to a command's name to form its object name; command() relies on the same suffix.
constexpr const char* CommandSuffix = "Action";
constexpr const char* PdfSuffix = "pdf";
constexpr int PageFieldCharacters = 4;
constexpr int ZoomLabelCharacters = 6;
constexpr int OutlineWidthInCharacters = 24;
// The progress dialog appears only when printing lasts longer than this.
constexpr int ProgressShownAfterMs = 500;
// The zoom buttons switch off within this many percent of the end steps. Example: with a last step
// of 400, a zoom of 399.6 already disables zoom in.
constexpr double ZoomTolerance = 0.5;

// Returns the first name the icon theme provides, or an empty icon when none is found.
QIcon ThemeIcon(const QStringList& names) {
  for (const QString& name : names) {
    const QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull()) return icon;
  }
  return QIcon();
}

QString KeysText(const QList<QKeySequence>& keys) {
  QStringList texts;
  // NativeText gives the platform's own spelling of each key for the tooltip.
  for (const QKeySequence& key : keys) texts << key.toString(QKeySequence::NativeText);
  return texts.join(", ");
}

}  // namespace

// outline_ is built from viewer_'s document. Members are initialised in declaration order, so
// viewer_ must stay declared before outline_.
CReportViewerPane::CReportViewerPane(QWidget* parent)
    : QWidget(parent),
      viewer_(new CAcroAXDocShim(this)),
      outline_(new COutlinePane(viewer_->pdfDocument(), this)),
      findBar_(new CFindBar(this)),
      splitter_(new QSplitter(Qt::Horizontal, this)),
      toolBar_(new QToolBar(this)),
      pageField_(new QLineEdit(this)),
      pageCount_(new QLabel(this)),
      zoomShown_(new QLabel(this)) {
  setObjectName("reportPane");
  BuildToolBar();

  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(outline_);
  splitter_->addWidget(viewer_);
  // The viewer takes all extra width; the outline keeps the width ShowOutline gives it.
  splitter_->setStretchFactor(1, 1);
  outline_->hide();
  findBar_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar_);
  layout->addWidget(splitter_, 1);
  layout->addWidget(findBar_);

  connect(viewer_, &CAcroAXDocShim::currentPageChanged, this, &CReportViewerPane::UpdatePageControls);
  connect(viewer_, &CAcroAXDocShim::zoomShownChanged, this, &CReportViewerPane::UpdateZoomControls);
  connect(outline_, &COutlinePane::pageChosen, viewer_, &CAcroAXDocShim::GoToPage);
  connect(findBar_, &CFindBar::findRequested, this, &CReportViewerPane::Find);
  connect(findBar_, &CFindBar::closeRequested, this, &CReportViewerPane::CloseFindBar);
  // Editing the search text drops the highlights and the position but keeps hits_. Find searches
  // again only if the text now differs from searchedText_.
  connect(findBar_->field(), &QLineEdit::textEdited, this, [this] {
    viewer_->SetHits({}, -1);
    currentHit_ = -1;
  });
}

// The viewer and the outline go after this object's own part: what they say while they
// close must not reach it.
CReportViewerPane::~CReportViewerPane() {
  viewer_->disconnect(this);
  outline_->disconnect(this);
  findBar_->disconnect(this);
  findBar_->field()->disconnect(this);
  // The filter is removed too, so a focus-out during teardown does not reach UpdatePageControls.
  pageField_->removeEventFilter(this);
}

QAction* CReportViewerPane::AddCommand(const char* name, const char* text, const QStringList& iconNames,
                                       const QList<QKeySequence>& keys) {
  // The action is parented to the pane and lives as long as the pane does.
  auto* action = new QAction(ThemeIcon(iconNames), QString::fromUtf8(text), this);
  action->setObjectName(QString::fromLatin1(name) + CommandSuffix);
  action->setShortcuts(keys);
  // With window context, the keys work wherever the focus is in the window.
  action->setShortcutContext(Qt::WindowShortcut);
  // Example tooltip: "Print (Ctrl+P)".
  action->setToolTip(keys.isEmpty() ? action->text() : action->text() + " (" + KeysText(keys) + ")");
  // The action is added to the pane, so its keys work even for commands never put on the toolbar,
  // such as findNext, findPrevious and closeFind.
  addAction(action);
  return action;
}

QAction* CReportViewerPane::command(const QString& name) const {
  // An unknown name returns null, and the callers here use the result directly. Names passed in
  // must match those given to AddCommand.
  return findChild<QAction*>(name + CommandSuffix, Qt::FindDirectChildrenOnly);
}

void CReportViewerPane::BuildToolBar() {
  toolBar_->setObjectName("reportToolBar");
  toolBar_->setToolButtonStyle(Qt::ToolButtonFollowStyle);

  QAction* print = AddCommand("print", veltra::PrintText, {"document-print"}, {QKeySequence::Print});
  QAction* saveCopy = AddCommand("saveCopy", veltra::SaveCopyText, {"document-save-as", "document-save"},
                                 {QKeySequence::Save});
  QAction* outline = AddCommand("outline", veltra::OutlineText, {"view-sidebar", "sidebar-show", "view-list-tree"},
                                {QKeySequence(Qt::Key_F4)});
  // As a checkable action, its toggled signal carries whether the outline is shown.
  outline->setCheckable(true);
  QAction* first = AddCommand("firstPage", veltra::FirstPageText, {"go-top", "go-first"},
                              {QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)});
  QAction* previous = AddCommand("previousPage", veltra::PreviousPageText, {"go-up", "go-previous"},
                                 {QKeySequence(Qt::Key_PageUp)});
  QAction* next = AddCommand("nextPage", veltra::NextPageText, {"go-down", "go-next"},
                             {QKeySequence(Qt::Key_PageDown)});
  QAction* last = AddCommand("lastPage", veltra::LastPageText, {"go-bottom", "go-last"},
                             {QKeySequence(Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_End)});
  QAction* zoomOut = AddCommand("zoomOut", veltra::ZoomOutText, {"zoom-out"}, {QKeySequence::ZoomOut});
  QAction* zoomIn = AddCommand("zoomIn", veltra::ZoomInText, {"zoom-in"},
                               {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence::ZoomIn});
  QAction* actualSize = AddCommand("actualSize", veltra::ActualSizeText, {"zoom-original"},
                                   {QKeySequence(Qt::CTRL | Qt::Key_0)});
  QAction* fitWidth = AddCommand("fitWidth", veltra::FitWidthText, {"zoom-fit-width"},
                                 {QKeySequence(Qt::CTRL | Qt::Key_2)});
  QAction* fitPage = AddCommand("fitPage", veltra::FitPageText, {"zoom-fit-best", "zoom-fit-page"},
                                {QKeySequence(Qt::CTRL | Qt::Key_3)});
  QAction* find = AddCommand("find", veltra::FindCommandText, {"edit-find"}, {QKeySequence::Find});
  // The three commands with no icon names work through their keys only; they are not added to the
  // toolbar.
  QAction* findNext = AddCommand("findNext", veltra::FindNextText, {}, {QKeySequence(Qt::Key_F3)});
  QAction* findPrevious = AddCommand("findPrevious", veltra::FindPreviousText, {},
                                     {QKeySequence(Qt::SHIFT | Qt::Key_F3)});
  QAction* closeFind = AddCommand("closeFind", veltra::FindCloseText, {}, {QKeySequence(Qt::Key_Escape)});
  // Escape closes the window itself (it is a dialog) unless the find bar is open.
  closeFind->setEnabled(false);
  QAction* openExternally = AddCommand("openExternally", veltra::OpenExternallyText,
                                       {"document-open", "application-pdf"}, {});

  connect(print, &QAction::triggered, this, &CReportViewerPane::Print);
  connect(saveCopy, &QAction::triggered, this, &CReportViewerPane::SaveCopy);
  connect(outline, &QAction::toggled, this, &CReportViewerPane::ShowOutline);
  connect(first, &QAction::triggered, this, [this] { viewer_->GoToPage(0); });
  // At the first and last page these commands are disabled by UpdatePageControls.
  connect(previous, &QAction::triggered, this, [this] { viewer_->GoToPage(viewer_->currentPage() - 1); });
  connect(next, &QAction::triggered, this, [this] { viewer_->GoToPage(viewer_->currentPage() + 1); });
  connect(last, &QAction::triggered, this, [this] { viewer_->GoToPage(viewer_->pageCount() - 1); });
  connect(zoomOut, &QAction::triggered, viewer_, &CAcroAXDocShim::ZoomOut);
  connect(zoomIn, &QAction::triggered, viewer_, &CAcroAXDocShim::ZoomIn);
  connect(actualSize, &QAction::triggered, this, [this] { viewer_->SetZoomPercent(100.0); });
  connect(fitWidth, &QAction::triggered, viewer_, &CAcroAXDocShim::FitWidth);
  connect(fitPage, &QAction::triggered, viewer_, &CAcroAXDocShim::FitPage);
  connect(find, &QAction::triggered, this, &CReportViewerPane::OpenFindBar);
  connect(findNext, &QAction::triggered, this, [this] { Find(true); });
  connect(findPrevious, &QAction::triggered, this, [this] { Find(false); });
  connect(closeFind, &QAction::triggered, this, &CReportViewerPane::CloseFindBar);
  connect(openExternally, &QAction::triggered, this, &CReportViewerPane::OpenExternally);

  pageField_->setObjectName("pageField");
  pageField_->setToolTip(QString::fromUtf8(veltra::PageFieldTip));
  pageField_->setAlignment(Qt::AlignCenter);
  pageField_->setFixedWidth(pageField_->fontMetrics().averageCharWidth() * PageFieldCharacters +
                            pageField_->fontMetrics().height());
  // This range of 1 to 1 holds only until ReportLoaded installs one for the real page count.
  pageField_->setValidator(new QIntValidator(1, 1, pageField_));
  connect(pageField_, &QLineEdit::returnPressed, this, &CReportViewerPane::GoToTypedPage);
  // Left with a page it does not take, the field shows the current page again.
  pageField_->installEventFilter(this);
  pageCount_->setObjectName("pageCount");
  zoomShown_->setObjectName("zoomShown");
  zoomShown_->setToolTip(QString::fromUtf8(veltra::ZoomShownTip));
  zoomShown_->setAlignment(Qt::AlignCenter);
  zoomShown_->setMinimumWidth(zoomShown_->fontMetrics().averageCharWidth() * ZoomLabelCharacters);

  toolBar_->addAction(print);
  toolBar_->addAction(saveCopy);
  toolBar_->addSeparator();
  toolBar_->addAction(outline);
  toolBar_->addSeparator();
  toolBar_->addAction(first);
  toolBar_->addAction(previous);
  toolBar_->addWidget(pageField_);
  toolBar_->addWidget(pageCount_);
  toolBar_->addAction(next);
  toolBar_->addAction(last);
  toolBar_->addSeparator();
  toolBar_->addAction(zoomOut);
  toolBar_->addWidget(zoomShown_);
  toolBar_->addAction(zoomIn);
  toolBar_->addAction(actualSize);
  toolBar_->addAction(fitWidth);
  toolBar_->addAction(fitPage);
  toolBar_->addSeparator();
  toolBar_->addAction(find);
  toolBar_->addSeparator();
  toolBar_->addAction(openExternally);
  // An icon alone would not tell "another program" from "open a file".
  if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(openExternally))) {
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
}

void CReportViewerPane::ReportLoaded() {
  const int pages = viewer_->pageCount();
  const QValidator* typed = pageField_->validator();
  // The new validator is installed before the old one is deleted, so the field never points at a
  // freed validator. std::max keeps a valid 1 to 1 range for an empty document.
  pageField_->setValidator(new QIntValidator(1, std::max(pages, 1), pageField_));
  delete typed;
  // For example, " / 12 " after the page field.
  pageCount_->setText(QStringLiteral(" / %1 ").arg(pages));
  // The outline command stays disabled when the report has no outline entries.
  command("outline")->setEnabled(outline_->HasEntries());
  UpdatePageControls(viewer_->currentPage());
  UpdateZoomControls(viewer_->zoomPercentShown());
  viewer_->setFocus(Qt::OtherFocusReason);
}

void CReportViewerPane::UpdatePageControls(int page) {
  const int pages = viewer_->pageCount();
  // The field is not overwritten while the user is typing in it. The viewer's page 0 shows as "1".
  if (!pageField_->hasFocus()) pageField_->setText(pages > 0 ? QString::number(page + 1) : QString());
  command("firstPage")->setEnabled(page > 0);
  command("previousPage")->setEnabled(page > 0);
  // On the last of 5 pages, page is 4 and 4 + 1 < 5 is false, so both forward commands switch off.
  command("nextPage")->setEnabled(page + 1 < pages);
  command("lastPage")->setEnabled(page + 1 < pages);
}

bool CReportViewerPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pageField_ && event->type() == QEvent::FocusOut) {
    UpdatePageControls(viewer_->currentPage());
  }
  // The event is passed on, not consumed, so the field still handles its own focus-out.
  return QWidget::eventFilter(watched, event);
}

void CReportViewerPane::GoToTypedPage() {
  bool number = false;
  // Typing 3 moves to page index 2. Text that is not a number moves nothing.
  const int page = pageField_->text().toInt(&number);
  // Focus leaves the field first; otherwise the UpdatePageControls below would skip the focused
  // field and leave the typed text in it.
  viewer_->setFocus(Qt::OtherFocusReason);
  if (number) viewer_->GoToPage(page - 1);
  UpdatePageControls(viewer_->currentPage());
}

void CReportViewerPane::UpdateZoomControls(double percent) {
  // The zoom is rounded for display, so 99.6 shows as "100%".
  zoomShown_->setText(QStringLiteral("%1%").arg(std::lround(percent)));
  const QList<double>& steps = CAcroAXDocShim::ZoomStepsPercent();
  // The limits are the last and first of ZoomStepsPercent, with ZoomTolerance of slack.
  command("zoomIn")->setEnabled(percent < steps.back() - ZoomTolerance);
  command("zoomOut")->setEnabled(percent > steps.front() + ZoomTolerance);
}

// Printing: the system's print dialog, then every page drawn at the printer's resolution.
void CReportViewerPane::Print() {
  QPdfDocument* document = viewer_->pdfDocument();
  const int pages = viewer_->pageCount();
  // With no pages there is nothing to print, and no dialog opens.
  if (pages == 0) return;
  // High resolution makes resolution() report the printer's own dpi, which PrintReport caps at
  // MaxPrintDotsPerInch.
  QPrinter printer(QPrinter::HighResolution);
  // The base name without ".pdf" becomes the job's name and the default name when printing to a
  // file.
  veltra::PrepareReportPrinter(printer, *document, veltra::SuggestedReportBaseName(naming_));
  QPrintDialog dialog(&printer, this);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                    QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintCurrentPage |
                    QAbstractPrintDialog::PrintShowPageSize);
  // The dialog numbers pages from 1, as PagesToPrint expects of the printer's ranges.
  dialog.setMinMax(1, pages);
  if (dialog.exec() != QDialog::Accepted) {
    // Closing the print dialog is recorded as a cancelled print.
    lastPrintOutcome_ = veltra::PrintOutcome::Cancelled;
    return;
  }
  QProgressDialog progress(QString::fromUtf8(veltra::PrintingText), QString::fromUtf8(veltra::PrintCancelText), 0,
                           pages, this);
  progress.setObjectName("printProgress");
  // processEvents runs during printing, and application modality keeps the user out of other
  // windows meanwhile.
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setMinimumDuration(ProgressShownAfterMs);
  lastPrintOutcome_ = veltra::PrintReport(*document, printer, viewer_->currentPage(), [&](int done, int total) {
    progress.setMaximum(total);
    progress.setValue(done);
    // Letting events run paints the dialog and registers a click on Cancel, which the next answer
    // passes on as false.
    QCoreApplication::processEvents();
    return !progress.wasCanceled();
  });
  // Hides the progress dialog once the job has ended, whatever the outcome.
  progress.reset();
  // A cancelled print shows no message; only a failure does.
  if (lastPrintOutcome_ == veltra::PrintOutcome::Failed) veltra::ShowMessage(this, veltra::PrintFailedText);
}

// A copy: a save dialog in the documents folder, the name made from the learner, the
// report and its date; the bytes shown are written, never the file as it is now.
void CReportViewerPane::SaveCopy() {
  QFileDialog dialog(this, QString::fromUtf8(veltra::SaveCopyTitle), veltra::DefaultSaveFolder(),
                     QString::fromUtf8(veltra::SaveCopyFilter));
  dialog.setObjectName("saveCopyDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(PdfSuffix);
  // The suggested name already ends in ".pdf". The default suffix restores it if the user deletes
  // it.
  dialog.selectFile(suggestedCopyName());
  // Cancelling the dialog, or choosing nothing, writes nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QString problem;
  if (!veltra::SaveCopy(viewer_->fileBytes(), dialog.selectedFiles().constFirst(), &problem)) {
    // SaveCopy's reason for the failure goes on a line under the fixed text.
    veltra::ShowMessage(this, QString::fromUtf8(veltra::SaveCopyFailedText) + "\n" + problem);
  }
}

void CReportViewerPane::OpenExternally() {
  // The report's file opens in whatever program the desktop assigns to it.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(viewer_->filePath()))) {
    veltra::ShowMessage(this, veltra::OpenExternallyFailedText);
  }
}

// Finding.

void CReportViewerPane::OpenFindBar() {
  findBar_->Open();
  // Escape now closes the find bar until CloseFindBar disables it again.
  command("closeFind")->setEnabled(true);
}

void CReportViewerPane::Find(bool forward) {
  // F3 or Shift+F3 with the bar closed opens it before searching.
  if (findBar_->isHidden()) OpenFindBar();
  const QString text = findBar_->text();
  if (text.isEmpty()) {
    findBar_->ClearResult();
    viewer_->SetHits({}, -1);
    return;
  }
  // The document is searched again only for new text; repeated presses step through the cached
  // hits.
  if (text != searchedText_) {
    hits_ = veltra::FindText(viewer_->pdfDocument(), text);
    searchedText_ = text;
    currentHit_ = -1;
  }
  const int count = static_cast<int>(hits_.size());
  if (count == 0) {
    viewer_->SetHits({}, -1);
    // A result of -1 of 0 tells the bar that nothing was found.
    findBar_->ShowResult(-1, 0);
    return;
  }
  if (currentHit_ < 0) {
    // The first hit from the page shown on, or the last one up to it.
    const int page = viewer_->currentPage();
    // The first search starts from the page shown. With hits on pages 1, 3 and 5 and page 4 shown,
    // forward picks page 5 (index 2) and backward picks page 3 (index 1). With page 6 shown,
    // forward finds nothing from there and wraps to index 0.
    currentHit_ = forward ? 0 : count - 1;
    for (int i = 0; i < count; ++i) {
      const int hit = forward ? i : count - 1 - i;
      if (forward ? hits_[hit].page >= page : hits_[hit].page <= page) {
        currentHit_ = hit;
        break;
      }
    }
  } else {
    // The position wraps at both ends: with 3 hits, going back from index 0 gives (0 + 2) % 3 = 2.
    currentHit_ = (currentHit_ + (forward ? 1 : count - 1)) % count;
  }
  // Every hit is highlighted and the current one is marked; ShowHit brings it into view.
  viewer_->SetHits(hits_, currentHit_);
  viewer_->ShowHit(hits_[currentHit_]);
  findBar_->ShowResult(currentHit_, count);
}

void CReportViewerPane::CloseFindBar() {
  findBar_->hide();
  findBar_->ClearResult();
  command("closeFind")->setEnabled(false);
  viewer_->SetHits({}, -1);
  // Clearing the text forces a fresh search the next time the bar is used.
  searchedText_.clear();
  hits_.clear();
  currentHit_ = -1;
  viewer_->setFocus(Qt::OtherFocusReason);
}

// The outline.

void CReportViewerPane::ShowOutline(bool shown) {
  outline_->setVisible(shown);
  // The outline is sized only the first time it is shown; after that the width the user drags is
  // kept.
  if (shown && !outlineSized_) {
    outlineSized_ = true;
    const int width = outline_->fontMetrics().averageCharWidth() * OutlineWidthInCharacters;
    // The outline gets 24 average characters and the viewer the rest. The viewer's share is never
    // negative in a narrow splitter.
    splitter_->setSizes({width, std::max(splitter_->width() - width, 0)});
  }
  if (shown) {
    outline_->setFocus(Qt::OtherFocusReason);
    // The first entry is selected when none is, so the keyboard works in the outline at once.
    if (!outline_->currentIndex().isValid()) outline_->setCurrentIndex(outline_->outline()->index(0, 0));
  } else {
    // Hiding the outline returns the focus to the pages.
    viewer_->setFocus(Qt::OtherFocusReason);
  }
}
