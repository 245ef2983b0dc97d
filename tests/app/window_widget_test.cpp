// The main window in this process, on Qt's off-screen platform.
#include <gtest/gtest.h>

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/about_dlg.h"
#include "app/acro_ax_doc_shim.h"
#include "app/find_bar.h"
#include "app/outline_pane.h"
#include "app/page_layout.h"
#include "app/report_naming.h"
#include "app/report_printing.h"
#include "app/report_viewer_pane.h"
#include "app/save_copy.h"
#include "app/text_search.h"
#include "app/veltra_report_maker_dlg.h"
#include "app/window_texts.h"
#include "platform/shared_memory.h"
#include "job/report_job.h"
#include "support/pdf_readback.h"
#include "support/temp_folder.h"
#include "support/user_folders.h"

namespace veltra {
namespace {

// The tests read the dialog's own margin constant, so they follow it rather than a copied number.
constexpr int Margin = CVeltraReportMakerDlg::ViewerMargin;

// The primary screen's area without panels; the window, frame included, is expected to fill it.
QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The viewer in the window's client area: 10 pixels inside the left, right and bottom
// edges, below the toolbar, which is 10 pixels inside the top edge.
QRect ViewerRectFor(const CVeltraReportMakerDlg& dialog) {
  // The viewer's top is the toolbar's bottom edge, mapped into dialog coordinates. For example,
  // with a 640x480 client and the toolbar ending at y 50, the rect is (10, 50) with size 620x420.
  const QSize client = dialog.size();
  const QWidget* toolBar = dialog.reportPane()->toolBar();
  const int top = toolBar->mapTo(&dialog, QPoint(0, toolBar->height())).y();
  return QRect(Margin, top, client.width() - 2 * Margin, client.height() - Margin - top);
}

// A widget's rect in dialog coordinates, so placements compare the same however deeply the widget
// is nested.
QRect InWindow(const CVeltraReportMakerDlg& dialog, const QWidget* widget) {
  return QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
}

// A block name of this test process's own.
class TestBlock {
 public:
  // The process id in the name keeps test processes that run at once from sharing a block. The
  // block is removed when the object goes.
  explicit TestBlock(const std::string& text) : name_("/veltra-window-test-" + std::to_string(::getpid())) {
    CreateSharedBlock(name_, text);
  }
  ~TestBlock() { RemoveSharedBlock(name_); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// Builds a real score report from the example request, converted to CP949, and returns the path it
// was saved to. Each caller makes a ScopedDataFolders first.
std::string SavedScoreReport() {
  PdfDocument document;
  EXPECT_TRUE(CreateReportDocument(document));
  NarrowText request;
  Utf8ToCp949(test::ReadFile(VELTRA_SOURCE_DIR "/examples/score_request.json"), request);
  return ReportJob(document, request).savedPath;
}

// Runs `inspect` on the modal window that `open` brings up, then closes that window.
template <typename Inspect>
void WithModalWindow(const std::function<void()>& open, Inspect inspect) {
  bool seen = false;
  // The zero timer fires inside the event loop that the modal window runs during open(). inspect
  // runs there, and close() ends that loop so open() returns. If no modal window ever runs the
  // loop, seen stays false and the check below fails.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    seen = true;
    inspect(modal);
    modal->close();
  });
  open();
  EXPECT_TRUE(seen);
}

// Checks the layout at the shown size, at three resized sizes including a small 300x200, and
// maximised. The viewer rect is recomputed from the toolbar each time.
TEST(ReportWindow, ViewerFillsTheWorkAreaTenPixelsInsideEveryEdge) {
  const test::ScopedDataFolders folders;
  CVeltraReportMakerDlg dialog;
  dialog.CreateReportViewer();
  dialog.LoadReportIntoViewer(SavedScoreReport());
  dialog.show();
  // Lets the show and layout events run before anything is measured.
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.frameGeometry(), WorkArea()) << "the whole window, frame included, fills the work area";
  ASSERT_NE(dialog.viewer(), nullptr);
  const QWidget* toolBar = dialog.reportPane()->toolBar();
  EXPECT_EQ(InWindow(dialog, toolBar).topLeft(), QPoint(Margin, Margin));
  EXPECT_EQ(InWindow(dialog, toolBar).width(), dialog.width() - 2 * Margin);
  EXPECT_EQ(InWindow(dialog, dialog.viewer()), ViewerRectFor(dialog));

  const QSize sizes[] = {{640, 480}, {1000, 300}, {300, 200}};
  for (const QSize& size : sizes) {
    dialog.resize(size);
    QCoreApplication::processEvents();
    EXPECT_EQ(InWindow(dialog, dialog.viewer()), ViewerRectFor(dialog)) << size.width() << "x" << size.height();
    EXPECT_EQ(InWindow(dialog, toolBar).topLeft(), QPoint(Margin, Margin));
  }
  dialog.showMaximized();
  QCoreApplication::processEvents();
  EXPECT_EQ(InWindow(dialog, dialog.viewer()), ViewerRectFor(dialog));
}

// One page at 100% in the continuous multi-page mode, with the renderer set to single-threaded
// mode, so pages are drawn on the GUI thread.
TEST(ReportWindow, ViewerShowsEveryPageAtFullSizeRenderedOnTheWindowsThread) {
  const test::ScopedDataFolders folders;
  CVeltraReportMakerDlg dialog;
  dialog.CreateReportViewer();
  dialog.LoadReportIntoViewer(SavedScoreReport());
  CAcroAXDocShim* viewer = dialog.viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->objectName(), "AdobeWnd");
  EXPECT_EQ(viewer->pdfDocument()->status(), QPdfDocument::Status::Ready);
  EXPECT_EQ(viewer->pdfDocument()->pageCount(), 1);
  EXPECT_EQ(viewer->pageMode(), QPdfView::PageMode::MultiPage);
  EXPECT_EQ(viewer->zoomMode(), QPdfView::ZoomMode::Custom);
  EXPECT_EQ(viewer->zoomFactor(), 1.0);
  const auto* renderer = viewer->findChild<QPdfPageRenderer*>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->renderMode(), QPdfPageRenderer::RenderMode::SingleThreaded);
}

// A file that is not a PDF must bring up a message box with ViewerFailedText. Afterwards no
// viewer, shim or toolbar is left in the dialog.
TEST(ReportWindow, AViewerThatCannotOpenTheReportSaysSoAndLeavesTheWindowEmpty) {
  const test::TemporaryFolder folder;
  test::WriteFile(folder / "broken.pdf", "not a PDF");
  CVeltraReportMakerDlg dialog;
  dialog.CreateReportViewer();
  QString shown;
  WithModalWindow([&] { dialog.LoadReportIntoViewer(folder / "broken.pdf"); },
                  [&](QWidget* modal) {
                    auto* box = qobject_cast<QMessageBox*>(modal);
                    ASSERT_NE(box, nullptr);
                    shown = box->text();
                  });
  EXPECT_EQ(shown, ViewerFailedText);
  EXPECT_EQ(dialog.viewer(), nullptr);
  EXPECT_EQ(dialog.findChild<CAcroAXDocShim*>(), nullptr);
  EXPECT_EQ(dialog.findChild<QToolBar*>(), nullptr) << "no toolbar over an empty window";
}

TEST(ReportWindow, AboutItemIsOnTheContextMenuAndOnF1AndOpensTheAboutBox) {
  CVeltraReportMakerDlg dialog;
  QAction* about = dialog.aboutAction();
  EXPECT_EQ(about->text(), QString::fromUtf8(AboutItemText));
  EXPECT_EQ(about->shortcut(), QKeySequence(Qt::Key_F1));
  // ActionsContextMenu makes the dialog's own actions its context menu, which is why the about
  // action must be among them.
  EXPECT_EQ(dialog.contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_TRUE(dialog.actions().contains(about));

  dialog.show();
  // The window must be active for the F1 shortcut to reach it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QStringList texts;
  QString title;
  WithModalWindow([&] { QTest::keyClick(&dialog, Qt::Key_F1); },
                  [&](QWidget* modal) {
                    ASSERT_NE(qobject_cast<CAboutDlg*>(modal), nullptr);
                    title = modal->windowTitle();
                    for (const QLabel* label : modal->findChildren<QLabel*>()) texts << label->text();
                  });
  EXPECT_EQ(title, QString::fromUtf8(AboutTitle));
  EXPECT_TRUE(texts.contains(QString::fromUtf8(AboutVersionLine))) << texts.join("|").toStdString();
}

TEST(ReportWindow, RightClickOnTheReportOffersTheAboutItem) {
  const test::ScopedDataFolders folders;
  CVeltraReportMakerDlg dialog;
  dialog.CreateReportViewer();
  dialog.LoadReportIntoViewer(SavedScoreReport());
  dialog.show();
  ASSERT_NE(dialog.viewer(), nullptr);
  QList<QAction*> offered;
  // The popup opened by the context-menu event is caught on the next event-loop pass. Its actions
  // are recorded and it is closed so sendEvent returns.
  QTimer::singleShot(0, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      offered = menu->actions();
      menu->close();
    }
  });
  QWidget* page = dialog.viewer()->viewport();
  QContextMenuEvent click(QContextMenuEvent::Mouse, page->rect().center(), page->mapToGlobal(page->rect().center()));
  QApplication::sendEvent(page, &click);
  EXPECT_TRUE(offered.contains(dialog.aboutAction()));
}

// Three starts: with no block the dialog asks to close; with a cut-off request it shows an empty
// window; with a complete request it shows the saved one-page report.
TEST(ReportWindow, InitialisationReadsTheBlockAndRunsTheJob) {
  const test::ScopedDataFolders folders;
  {
    CVeltraReportMakerDlg dialog;
    EXPECT_EQ(dialog.OnInitDialog("/veltra-window-test-no-such-block"), DialogStart::Close);
    EXPECT_EQ(dialog.blockJob().stage, BlockJobStage::NoRequestBlock);
  }
  {
    // The explicit length keeps the NUL that ends the request in the block, which the const char*
    // constructor alone would drop.
    const TestBlock block(std::string("{\"report_type\": 2,\0", 20));
    CVeltraReportMakerDlg dialog;
    EXPECT_EQ(dialog.OnInitDialog(block.name()), DialogStart::Show) << "an invalid request leaves an empty window";
    EXPECT_EQ(dialog.blockJob().job.outcome, JobOutcome::InvalidRequest);
    EXPECT_EQ(dialog.viewer(), nullptr);
  }
  {
    const TestBlock block(std::string("{\"report_type\": 2}\0", 19));
    CVeltraReportMakerDlg dialog;
    EXPECT_EQ(dialog.OnInitDialog(block.name()), DialogStart::Show);
    EXPECT_EQ(dialog.blockJob().job.outcome, JobOutcome::Saved);
    ASSERT_NE(dialog.viewer(), nullptr);
    EXPECT_EQ(dialog.viewer()->pdfDocument()->pageCount(), 1);
  }
}

// The viewer's toolbar and keys.

// Takes the URLs that QDesktopServices would hand to another program.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  // The last URL handed to Open; it stays empty if nothing was opened.
  QUrl opened;
 public slots:
  // The slot's name must match the method name given to QDesktopServices::setUrlHandler.
  void Open(const QUrl& url) { opened = url; }
};

// The learner name found in both example requests.
constexpr const char* LearnerName = "이서윤";

// The window on an example request, as the program opens it: through a request block,
// shown and active.
class ExampleWindow {
 public:
  // Converts the example JSON to CP949, ends it with a NUL, and starts the dialog from a block as
  // the program does. The block is removed at the end of the constructor, after OnInitDialog has
  // read it.
  explicit ExampleWindow(const char* request) {
    NarrowText text;
    EXPECT_TRUE(Utf8ToCp949(test::ReadFile(std::string(VELTRA_SOURCE_DIR "/examples/") + request), text));
    const TestBlock block(text + std::string(1, '\0'));
    EXPECT_EQ(dialog_.OnInitDialog(block.name()), DialogStart::Show);
    dialog_.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog_));
  }
  CVeltraReportMakerDlg& dialog() { return dialog_; }
  CReportViewerPane& pane() { return *dialog_.reportPane(); }
  CAcroAXDocShim& viewer() { return *dialog_.viewer(); }
  QAction* command(const char* name) { return pane().command(name); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Sends the key to the focused widget, as a real key press would reach it, so shortcuts and
    // keys the focused widget handles behave as they do for a user.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog_;
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::processEvents();
  }
  // A click on the toolbar button of a command.
  void Click(const char* name) {
    // widgetForAction is null for an action that is not on the toolbar, and the assert reports
    // which one.
    QWidget* button = pane().toolBar()->widgetForAction(command(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  std::string pdfPath() const { return folders_.reportFolder() + "/" + pdfName(); }
  // savedPath with the report folder and its slash cut off. For a folder name of n characters,
  // that is substr(n + 1).
  std::string pdfName() const { return dialog_.blockJob().job.savedPath.substr(folders_.reportFolder().size() + 1); }

 private:
  // The folder scopes are declared before the dialog, so they are set up before it is built and
  // restored only after it is destroyed.
  test::ScopedDataFolders folders_;
  test::ScopedUserFolders user_;
  CVeltraReportMakerDlg dialog_;
};

// Types any text, as an input method hands it over: QTest's key clicks know only ASCII.
void TypeInto(QWidget* field, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &release);
  }
}

// The current page's width in viewport pixels, used as the measure of the zoom.
int PageWidthOnScreen(CAcroAXDocShim& viewer) { return viewer.PageRectInViewport(viewer.currentPage()).width(); }

TEST(ReportNaming, ACopyIsNamedAfterTheLearnerTheReportAndItsDate) {
  EXPECT_EQ(SuggestedCopyName({2, LearnerName, "2026-12-10"}), QString::fromUtf8("이서윤_학습평가결과표_2026-12-10.pdf"));
  EXPECT_EQ(SuggestedCopyName({4, LearnerName, "2026-12-10"}), QString::fromUtf8("이서윤_종합학습분석_2026-12-10.pdf"));
  EXPECT_EQ(SuggestedCopyName({2, "", ""}), QString::fromUtf8("학습평가결과표.pdf"));
  EXPECT_EQ(SuggestedCopyName({2, "a/b\\c:d*e?f\"g<h>i|j\tk", "2026/12/10"}),
            QString::fromUtf8("a_b_c_d_e_f_g_h_i_j_k_학습평가결과표_2026_12_10.pdf"));
  EXPECT_EQ(FileNameSafe(QString::fromUtf8("  이서윤.. ")), QString::fromUtf8("이서윤"));
  // The 300-character name is cut to 50, followed by one underscore, the 7-character report word
  // and ".pdf". With no date there is no date part.
  EXPECT_EQ(SuggestedCopyName({2, std::string(300, 'x'), ""}).size(), 50 + 1 + 7 + 4) << "a part is cut at 50";
}

TEST(ReportNaming, TheNamesComeFromUserInfoOfEachReport) {
  NarrowText score, term;
  ASSERT_TRUE(Utf8ToCp949(test::ReadFile(VELTRA_SOURCE_DIR "/examples/score_request.json"), score));
  ASSERT_TRUE(Utf8ToCp949(test::ReadFile(VELTRA_SOURCE_DIR "/examples/term_request.json"), term));
  const ReportNaming scoreNaming = ReadReportNaming(score);
  EXPECT_EQ(scoreNaming.reportType, 2);
  EXPECT_EQ(scoreNaming.learnerName, LearnerName);
  EXPECT_EQ(scoreNaming.reportDate, "2026-12-10");
  const ReportNaming termNaming = ReadReportNaming(term);
  EXPECT_EQ(termNaming.reportType, 4);
  EXPECT_EQ(termNaming.learnerName, LearnerName) << "inside overall_info";
  EXPECT_EQ(termNaming.reportDate, "2026-12-10");
  // A request that does not parse yields an empty learner name rather than failing.
  EXPECT_EQ(ReadReportNaming("{").learnerName, "");
}

TEST(ReportToolbar, EveryCommandHasItsTextTipAndKeys) {
  ExampleWindow window("term_request.json");
  const struct {
    const char* name;
    QKeySequence key;
  } commands[] = {
      {"print", QKeySequence(Qt::CTRL | Qt::Key_P)},        {"saveCopy", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"outline", QKeySequence(Qt::Key_F4)},                {"firstPage", QKeySequence(Qt::Key_Home)},
      {"previousPage", QKeySequence(Qt::Key_PageUp)},       {"nextPage", QKeySequence(Qt::Key_PageDown)},
      {"lastPage", QKeySequence(Qt::Key_End)},              {"zoomOut", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
      {"zoomIn", QKeySequence(Qt::CTRL | Qt::Key_Equal)},   {"actualSize", QKeySequence(Qt::CTRL | Qt::Key_0)},
      {"fitWidth", QKeySequence(Qt::CTRL | Qt::Key_2)},     {"fitPage", QKeySequence(Qt::CTRL | Qt::Key_3)},
      {"find", QKeySequence(Qt::CTRL | Qt::Key_F)},         {"findNext", QKeySequence(Qt::Key_F3)},
      {"findPrevious", QKeySequence(Qt::SHIFT | Qt::Key_F3)}, {"closeFind", QKeySequence(Qt::Key_Escape)},
  };
  // For each command: a non-empty text, its key among the shortcuts, and a tooltip that starts
  // with the text and shows the key as the platform writes it.
  for (const auto& command : commands) {
    QAction* action = window.command(command.name);
    ASSERT_NE(action, nullptr) << command.name;
    EXPECT_FALSE(action->text().isEmpty()) << command.name;
    EXPECT_TRUE(action->shortcuts().contains(command.key)) << command.name;
    EXPECT_TRUE(action->toolTip().startsWith(action->text())) << command.name;
    EXPECT_TRUE(action->toolTip().contains(command.key.toString(QKeySequence::NativeText))) << command.name;
  }
  // Zoom in also answers the platform's standard ZoomIn key.
  EXPECT_TRUE(window.command("zoomIn")->shortcuts().contains(QKeySequence(QKeySequence::ZoomIn)));
  ASSERT_NE(window.command("openExternally"), nullptr);
  // On the toolbar, a button shows its text where the theme has no icon.
  for (QAction* action : window.pane().toolBar()->actions()) {
    auto* button = qobject_cast<QToolButton*>(window.pane().toolBar()->widgetForAction(action));
    if (!button) continue;
    EXPECT_FALSE(button->text().isEmpty());
    EXPECT_FALSE(button->toolTip().isEmpty()) << button->text().toStdString();
  }
  EXPECT_EQ(window.pane().pageField()->text(), "1");
  // The term example report has 10 pages.
  EXPECT_EQ(window.pane().pageCountLabel()->text().trimmed(), "/ 10");
  EXPECT_EQ(window.pane().zoomLabel()->text(), "100%");
}

TEST(ReportToolbar, ZoomByKeysWheelAndButtonsAndBackToActualSize) {
  ExampleWindow window("score_request.json");
  CAcroAXDocShim& viewer = window.viewer();
  const int fullSize = PageWidthOnScreen(viewer);
  EXPECT_EQ(viewer.zoomFactor(), 1.0);

  // Zoom steps go 1.0, 1.1, 1.25. Ctrl+Minus steps back to 1.1, and Ctrl+0 returns to exactly 1.0
  // with the page width as at the start.
  window.Key(Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(viewer.zoomFactor(), 1.1);
  EXPECT_EQ(window.pane().zoomLabel()->text(), "110%");
  EXPECT_NEAR(PageWidthOnScreen(viewer), fullSize * 1.1, 1);
  window.Key(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(viewer.zoomFactor(), 1.25);
  window.Key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(viewer.zoomFactor(), 1.1);
  window.Key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(viewer.zoomFactor(), 1.0);
  EXPECT_EQ(PageWidthOnScreen(viewer), fullSize);

  // Ctrl and the wheel, one notch at a time; the wheel alone scrolls.
  QWidget* page = viewer.viewport();
  const QPointF middle = page->rect().center();
  // An angle delta of 120 is one wheel notch, so this zooms in one step. The -240 below is two
  // notches out, from 1.1 through 1.0 to 0.9.
  QWheelEvent wheelIn(middle, page->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
  QApplication::sendEvent(page, &wheelIn);
  EXPECT_DOUBLE_EQ(viewer.zoomFactor(), 1.1);
  QWheelEvent wheelOut(middle, page->mapToGlobal(middle), QPoint(), QPoint(0, -240), Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(page, &wheelOut);
  EXPECT_DOUBLE_EQ(viewer.zoomFactor(), 0.9);
  // The same wheel turn without Ctrl must leave the zoom as it is.
  QWheelEvent scroll(middle, page->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
  QApplication::sendEvent(page, &scroll);
  EXPECT_DOUBLE_EQ(viewer.zoomFactor(), 0.9);

  // Buttons: in, out, fit width, fit page, actual size.
  window.Click("actualSize");
  window.Click("zoomIn");
  EXPECT_DOUBLE_EQ(viewer.zoomFactor(), 1.1);
  window.Click("zoomOut");
  EXPECT_DOUBLE_EQ(viewer.zoomFactor(), 1.0);
  window.Click("fitWidth");
  EXPECT_EQ(viewer.zoomMode(), QPdfView::ZoomMode::FitToWidth);
  // In fit-width mode, the zoom label shows the rounded percent actually drawn, not the stored
  // factor.
  EXPECT_EQ(PageWidthOnScreen(viewer), viewer.viewport()->width() - 12) << "the view's 6-pixel margins";
  EXPECT_EQ(window.pane().zoomLabel()->text(),
            QStringLiteral("%1%").arg(std::lround(viewer.zoomPercentShown())));
  window.Key(Qt::Key_3, Qt::ControlModifier);
  // Fit page must make the whole first page's height fit the viewport, which for this page is
  // below 100%.
  EXPECT_EQ(viewer.zoomMode(), QPdfView::ZoomMode::FitInView);
  EXPECT_LE(viewer.PageRectInViewport(0).height(), viewer.viewport()->height());
  EXPECT_LT(viewer.zoomPercentShown(), 100.0);
  window.Key(Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(viewer.zoomMode(), QPdfView::ZoomMode::Custom) << "zooming in from a fit goes on from what is shown";
  window.Key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(PageWidthOnScreen(viewer), fullSize);

  // From the last step on, zooming in does nothing more.
  for (int i = 0; i < 20; ++i) window.Key(Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(viewer.zoomFactor(), 3.0);
  EXPECT_FALSE(window.command("zoomIn")->isEnabled());
}

// The viewer's own sums of where the pages are agree with the view's scroll range and
// with where it paints.
TEST(ReportToolbar, ThePageLayoutIsTheViewsOwn) {
  ExampleWindow window("term_request.json");
  CAcroAXDocShim& viewer = window.viewer();
  const auto agree = [&](const char* what) {
    // At each zoom, the largest scroll value must equal the laid-out document size minus the
    // viewport, floored at 0. This checks CurrentLayout against the view's own scroll range.
    const PageLayout layout = viewer.CurrentLayout();
    const QSize room = viewer.viewport()->size();
    EXPECT_EQ(viewer.verticalScrollBar()->maximum(), std::max(layout.documentSize.height() - room.height(), 0)) << what;
    EXPECT_EQ(viewer.horizontalScrollBar()->maximum(), std::max(layout.documentSize.width() - room.width(), 0)) << what;
  };
  agree("100 %");
  viewer.SetZoomPercent(250);
  agree("250 %");
  viewer.SetZoomPercent(33);
  agree("33 %");
  viewer.FitWidth();
  agree("fit width");
  viewer.FitPage();
  agree("fit page");
  viewer.SetZoomPercent(50);
  // Where the view paints page 2, by its own colours: the page's edge against the
  // background beside it.
  viewer.GoToPage(1);
  // At 50% with page 2 scrolled to the top, the grabbed viewport is sampled at mid height. The
  // column at x 2 gives the background colour. The columns just outside the page must match it,
  // and the page's own edge columns must not.
  const QImage shown = viewer.viewport()->grab().toImage();
  const QRect page = viewer.PageRectInViewport(1);
  EXPECT_EQ(page.top(), 0);
  const QColor background = shown.pixelColor(2, shown.height() / 2);
  EXPECT_EQ(shown.pixelColor(page.left() - 1, shown.height() / 2), background);
  EXPECT_NE(shown.pixelColor(page.left(), shown.height() / 2), background);
  EXPECT_NE(shown.pixelColor(page.right(), shown.height() / 2), background);
  EXPECT_EQ(shown.pixelColor(page.right() + 1, shown.height() / 2), background);
}

TEST(ReportToolbar, PagesByKeysFieldAndButtons) {
  ExampleWindow window("term_request.json");
  CAcroAXDocShim& viewer = window.viewer();
  QLineEdit* field = window.pane().pageField();
  const auto topOf = [&](int page) { return viewer.CurrentLayout().pages[page].top(); };
  EXPECT_EQ(viewer.currentPage(), 0);
  EXPECT_FALSE(window.command("previousPage")->isEnabled());

  // Page Down moves to the next page and scrolls so that page's top is at the scroll position.
  window.Key(Qt::Key_PageDown);
  EXPECT_EQ(viewer.currentPage(), 1);
  EXPECT_EQ(field->text(), "2");
  EXPECT_EQ(viewer.verticalScrollBar()->value(), topOf(1));
  // Down then up must land back on the same page.
  window.Key(Qt::Key_PageDown);
  window.Key(Qt::Key_PageUp);
  EXPECT_EQ(viewer.currentPage(), 1);
  window.Key(Qt::Key_End);
  // End goes to index 9, the last of the 10 pages.
  EXPECT_EQ(viewer.currentPage(), 9);
  EXPECT_EQ(field->text(), "10") << "the last page, though the view cannot bring its top up";
  EXPECT_FALSE(window.command("nextPage")->isEnabled());
  window.Key(Qt::Key_Home);
  EXPECT_EQ(viewer.currentPage(), 0);
  EXPECT_EQ(viewer.verticalScrollBar()->value(), topOf(0));

  // A page typed into the field; one the report lacks is not taken.
  field->setFocus();
  field->selectAll();
  // "5" is a 1-based page number, so page index 4 is shown.
  QTest::keyClicks(field, "5");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(viewer.currentPage(), 4);
  EXPECT_EQ(viewer.verticalScrollBar()->value(), topOf(4));
  EXPECT_TRUE(viewer.hasFocus()) << "back to the pages for the keys";
  field->setFocus();
  field->selectAll();
  // Page 0 does not exist, so the view stays on index 4. The field shows the current page again
  // when focus leaves it.
  QTest::keyClicks(field, "0");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(viewer.currentPage(), 4);
  viewer.setFocus();
  EXPECT_EQ(field->text(), "5") << "the page shown again once the field is left";

  window.Click("nextPage");
  EXPECT_EQ(viewer.currentPage(), 5);
  window.Click("previousPage");
  window.Click("previousPage");
  EXPECT_EQ(viewer.currentPage(), 3);
  window.Click("lastPage");
  EXPECT_EQ(viewer.currentPage(), 9);
  window.Click("firstPage");
  EXPECT_EQ(viewer.currentPage(), 0);

  // Scrolling tells the page too.
  viewer.verticalScrollBar()->setValue(topOf(6) + 10);
  QCoreApplication::processEvents();
  EXPECT_EQ(field->text(), "7");
}

TEST(ReportToolbar, FindMovesToTheLearnersNameMarksItAndSaysNoMatchPlainly) {
  ExampleWindow window("term_request.json");
  CAcroAXDocShim& viewer = window.viewer();
  CFindBar* bar = window.pane().findBar();
  EXPECT_TRUE(bar->isHidden());
  // Starting from the last page means the search has to move back to page 0, where the name is.
  window.Key(Qt::Key_End);
  window.Key(Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(bar->field()->hasFocus());
  TypeInto(bar->field(), QString::fromUtf8(LearnerName));
  const QImage before = viewer.viewport()->grab().toImage();
  window.Key(Qt::Key_Return);
  // The learner name occurs once in the term report.
  ASSERT_EQ(viewer.hits().size(), 1);
  EXPECT_EQ(viewer.currentHit(), 0);
  EXPECT_EQ(viewer.hits()[0].page, 0);
  EXPECT_EQ(viewer.currentPage(), 0) << "moved back to the first page";
  EXPECT_EQ(bar->result()->text(), "1 / 1");
  const QRectF hit = viewer.HitRectInViewport(viewer.hits()[0]);
  EXPECT_TRUE(QRectF(viewer.viewport()->rect()).contains(hit));
  // Where poppler finds the name.
  const std::vector<test::PlacedText> texts = test::TextsOnPage(window.pdfPath(), 0);
  const test::PlacedText* name = test::FindText(texts, LearnerName);
  ASSERT_NE(name, nullptr);
  // 595.276 points is the width of an A4 page. Scale is viewport pixels per point, used to turn
  // poppler's position into viewport x, within 3 pixels.
  const double scale = viewer.PageRectInViewport(0).width() / 595.276;
  EXPECT_NEAR(hit.left(), viewer.PageRectInViewport(0).left() + name->left * scale, 3);
  // Marked in orange over the page.
  const QColor marked = viewer.viewport()->grab().toImage().pixelColor(hit.center().toPoint());
  // The centre of the hit is checked for an orange-like colour: red above 200 and blue below 160.
  EXPECT_GT(marked.red(), 200);
  EXPECT_LT(marked.blue(), 160) << marked.name().toStdString();
  (void)before;

  // Shift+Return searches backwards; with one hit it comes round to the same hit.
  window.Key(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(viewer.currentHit(), 0) << "the only hit, backwards";
  window.Key(Qt::Key_F3);
  EXPECT_EQ(viewer.currentHit(), 0);

  // Several hits, by button.
  bar->field()->selectAll();
  TypeInto(bar->field(), QString::fromUtf8("단원"));
  // The first Find Next click runs the search. The second moves on to hit 1.
  QTest::mouseClick(bar->findChild<QToolButton*>("findNext"), Qt::LeftButton);
  const int many = viewer.hits().size();
  EXPECT_GT(many, 3);
  QTest::mouseClick(bar->findChild<QToolButton*>("findNext"), Qt::LeftButton);
  EXPECT_EQ(viewer.currentHit(), 1);
  // Back from hit 1 to 0, then back again wraps round to the last hit, which the result shows as
  // "many / many".
  QTest::mouseClick(bar->findChild<QToolButton*>("findPrevious"), Qt::LeftButton);
  QTest::mouseClick(bar->findChild<QToolButton*>("findPrevious"), Qt::LeftButton);
  EXPECT_EQ(viewer.currentHit(), many - 1) << "round to the last";
  EXPECT_EQ(bar->result()->text(), QStringLiteral("%1 / %1").arg(many));

  bar->field()->selectAll();
  TypeInto(bar->field(), QString::fromUtf8("없는말"));
  window.Key(Qt::Key_Return);
  EXPECT_TRUE(viewer.hits().isEmpty());
  EXPECT_EQ(bar->result()->text(), QString::fromUtf8(FindNoMatchText));

  // Escape closes the bar, not the window; then it closes the window as before.
  window.Key(Qt::Key_Escape);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_TRUE(window.dialog().isVisible());
  window.Key(Qt::Key_Escape);
  EXPECT_FALSE(window.dialog().isVisible());
}

TEST(ReportToolbar, AnOutlineEntryShowsItsPageAtTheTop) {
  ExampleWindow window("term_request.json");
  CAcroAXDocShim& viewer = window.viewer();
  COutlinePane* outline = window.pane().outlinePane();
  EXPECT_TRUE(outline->isHidden()) << "hidden at first";
  ASSERT_TRUE(window.command("outline")->isEnabled());
  // F4 shows the outline and gives it focus, so its keys work at once.
  window.Key(Qt::Key_F4);
  ASSERT_TRUE(outline->isVisible());
  EXPECT_TRUE(outline->hasFocus());
  QPdfBookmarkModel* model = outline->outline();
  const QModelIndex root = model->index(0, 0);
  EXPECT_EQ(root.data(static_cast<int>(QPdfBookmarkModel::Role::Title)).toString(), QString::fromUtf8("종합보고서"));
  // The root entry holds 10 children.
  ASSERT_EQ(model->rowCount(root), 10);

  const QModelIndex unit1 = model->index(2, 0, root);
  EXPECT_EQ(unit1.data(static_cast<int>(QPdfBookmarkModel::Role::Title)).toString(), QString::fromUtf8("단원분석1-1"));
  // Clicking the entry at row 2 shows page index 2 with its top at the top of the viewport, and
  // the field reads "3".
  QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualRect(unit1).center());
  QCoreApplication::processEvents();
  EXPECT_EQ(viewer.currentPage(), 2);
  EXPECT_EQ(viewer.PageRectInViewport(2).top(), 0) << "its page at the top";
  EXPECT_EQ(window.pane().pageField()->text(), "3");

  // By keys: down to the next entry and Enter.
  outline->setCurrentIndex(unit1);
  // Down moves to the next entry, and Return opens it, as the click did.
  QTest::keyClick(outline, Qt::Key_Down);
  QTest::keyClick(outline, Qt::Key_Return);
  EXPECT_EQ(viewer.currentPage(), 3);
  EXPECT_EQ(viewer.PageRectInViewport(3).top(), 0);

  // Hiding the outline leaves the page where it was.
  window.Click("outline");
  EXPECT_TRUE(outline->isHidden());
  EXPECT_EQ(viewer.currentPage(), 3);
}

// A one-page report with no bookmarks: the outline command is disabled, and so is Next Page.
TEST(ReportToolbar, TheScoreReportHasNoOutlineToShow) {
  ExampleWindow window("score_request.json");
  EXPECT_FALSE(window.command("outline")->isEnabled());
  EXPECT_EQ(window.pane().pageCountLabel()->text().trimmed(), "/ 1");
  EXPECT_FALSE(window.command("nextPage")->isEnabled());
}

TEST(ReportToolbar, CtrlSAndTheButtonSaveACopyInTheDocumentsFolderUnderTheLearnersName) {
  ExampleWindow window("score_request.json");
  // ScopedUserFolders in ExampleWindow pointed HOME at a scratch folder and created Documents in
  // it.
  const QString documents = QString::fromStdString(std::string(std::getenv("HOME")) + "/Documents");
  EXPECT_EQ(DefaultSaveFolder(), documents);
  EXPECT_EQ(window.pane().suggestedCopyName(), QString::fromUtf8("이서윤_학습평가결과표_2026-12-10.pdf"));
  const QString expected = documents + "/" + window.pane().suggestedCopyName();
  QString offered;
  WithModalWindow([&] { window.Key(Qt::Key_S, Qt::ControlModifier); },
                  [&](QWidget* modal) {
                    auto* dialog = qobject_cast<QFileDialog*>(modal);
                    ASSERT_NE(dialog, nullptr);
                    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(SaveCopyTitle));
                    // The dialog opens with the suggested name already chosen in Documents;
                    // accepting it writes a byte-for-byte copy of the saved report.
                    offered = dialog->selectedFiles().value(0);
                    QMetaObject::invokeMethod(dialog, "accept");
                  });
  EXPECT_EQ(offered, expected);
  ASSERT_TRUE(std::filesystem::exists(expected.toStdString()));
  EXPECT_EQ(test::ReadFile(expected.toStdString()), test::ReadFile(window.pdfPath()));

  // The button, over the copy: replaced whole.
  test::WriteFile(expected.toStdString(), "an older copy");
  WithModalWindow([&] { window.Click("saveCopy"); },
                  [&](QWidget* modal) {
                    auto* dialog = qobject_cast<QFileDialog*>(modal);
                    ASSERT_NE(dialog, nullptr);
                    // DontConfirmOverwrite skips the replace question, so accept writes over the
                    // older copy directly.
                    dialog->setOption(QFileDialog::DontConfirmOverwrite);
                    QMetaObject::invokeMethod(dialog, "accept");
                  });
  EXPECT_EQ(test::ReadFile(expected.toStdString()), test::ReadFile(window.pdfPath()));
  // Exactly one entry in Documents: the copy, with no temporary file left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(documents.toStdString()),
                          std::filesystem::directory_iterator()),
            1)
      << "nothing left beside the copy";
}

TEST(ReportToolbar, ACopyIsWrittenWholeOrNotAtAll) {
  const test::TemporaryFolder folder;
  QString problem;
  EXPECT_TRUE(SaveCopy("%PDF-1.3 whole", QString::fromStdString(folder / "copy.pdf"), &problem));
  EXPECT_EQ(test::ReadFile(folder / "copy.pdf"), "%PDF-1.3 whole");
  // A missing folder makes SaveCopy fail with a message, and it must not create that folder.
  EXPECT_FALSE(SaveCopy("%PDF", QString::fromStdString(folder / "no-such-folder/copy.pdf"), &problem));
  EXPECT_FALSE(problem.isEmpty());
  EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

TEST(ReportToolbar, TheDocumentsFolderFallsBackToHome) {
  const test::ScopedUserFolders user;
  // Documents was created empty, so remove() deletes it, and the save folder falls back to HOME.
  std::filesystem::remove(user.documents());
  EXPECT_EQ(DefaultSaveFolder(), QString::fromStdString(user.home()));
}

TEST(ReportToolbar, OpenInTheDefaultPdfProgramHandsOverTheFile) {
  ExampleWindow window("score_request.json");
  UrlCatcher catcher;
  // With a handler for the file scheme, QDesktopServices calls the catcher instead of starting a
  // program. The handler is unset again so later tests are not affected.
  QDesktopServices::setUrlHandler("file", &catcher, "Open");
  window.Click("openExternally");
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_EQ(catcher.opened, QUrl::fromLocalFile(QString::fromStdString(window.pdfPath())));
}

// Printing.

QPrinter* PdfPrinter(QPrinter& printer, const std::string& path) {
  // Sends the printer's output to a PDF file at path.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  return &printer;
}

TEST(ReportPrinting, ThePagesFollowTheRangeOrderAndCopies) {
  QPrinter printer;
  PdfPrinter(printer, "/dev/null");
  // PDF output does not make copies itself, so PagesToPrint has to repeat pages for each copy.
  ASSERT_FALSE(printer.supportsMultipleCopies()) << "a PDF file gets its copies from the program";
  // PagesToPrint takes the page count and the current page index. All pages of 3 gives 0 to 2, and
  // the current-page range gives just index 1.
  EXPECT_EQ(PagesToPrint(printer, 3, 1), (QList<int>{0, 1, 2}));
  printer.setPrintRange(QPrinter::CurrentPage);
  EXPECT_EQ(PagesToPrint(printer, 3, 1), (QList<int>{1}));
  printer.setPrintRange(QPrinter::PageRange);
  QPageRanges ranges;
  ranges.addRange(2, 3);
  ranges.addPage(5);
  printer.setPageRanges(ranges);
  // The ranges are 1-based (2 to 3, and 5) and come back 0-based as {1, 2, 4}. LastPageFirst
  // reverses them.
  EXPECT_EQ(PagesToPrint(printer, 10, 0), (QList<int>{1, 2, 4}));
  printer.setPageOrder(QPrinter::LastPageFirst);
  EXPECT_EQ(PagesToPrint(printer, 10, 0), (QList<int>{4, 2, 1}));
  printer.setPageOrder(QPrinter::FirstPageFirst);
  printer.setCopyCount(2);
  printer.setCollateCopies(true);
  // Two collated copies repeat the whole sequence; uncollated copies repeat each page in place.
  EXPECT_EQ(PagesToPrint(printer, 10, 0), (QList<int>{1, 2, 4, 1, 2, 4}));
  printer.setCollateCopies(false);
  EXPECT_EQ(PagesToPrint(printer, 10, 0), (QList<int>{1, 1, 2, 2, 4, 4}));
}

// A page as poppler draws it, small, for telling pages apart.
poppler::image SmallPage(const std::string& pdf, int page) {
  std::unique_ptr<poppler::document> document(poppler::document::load_from_file(pdf));
  std::unique_ptr<poppler::page> one(document->create_page(page));
  poppler::page_renderer renderer;
  // 12 dpi gives a tiny image that is cheap to compare but still tells one page from another.
  return renderer.render_page(one.get(), 12.0, 12.0);
}

double MeanDifference(const poppler::image& a, const poppler::image& b) {
  // Images of different sizes score the largest difference, 255.
  if (a.width() != b.width() || a.height() != b.height()) return 255.0;
  double total = 0.0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const unsigned char*>(a.const_data() + y * a.bytes_per_row());
    const auto* rowB = reinterpret_cast<const unsigned char*>(b.const_data() + y * b.bytes_per_row());
    // Each row is read as four bytes per pixel, skipping any padding past width*4 via
    // bytes_per_row.
    for (int x = 0; x < a.width() * 4; ++x) total += std::abs(rowA[x] - rowB[x]);
  }
  // The mean absolute difference per byte, from 0 for identical images up to 255.
  return total / (a.width() * a.height() * 4.0);
}

TEST(ReportPrinting, APageRangeWithCopiesPrintsThoseReportPagesOnA4) {
  ExampleWindow window("term_request.json");
  const test::TemporaryFolder folder;
  QPrinter printer(QPrinter::HighResolution);
  PrepareReportPrinter(printer, *window.viewer().pdfDocument(), "report");
  // PrepareReportPrinter runs first, then the output is sent to a file here.
  PdfPrinter(printer, folder / "printed.pdf");
  printer.setPrintRange(QPrinter::PageRange);
  QPageRanges ranges;
  // Pages 3 and 4 in two collated copies give four sheets: 3, 4, 3, 4. The progress callback sees
  // a total of 4, and its last done value is 4.
  ranges.addRange(3, 4);
  printer.setPageRanges(ranges);
  printer.setCopyCount(2);
  printer.setCollateCopies(true);
  int lastDone = -1;
  EXPECT_EQ(PrintReport(*window.viewer().pdfDocument(), printer, 0, [&](int done, int total) {
              EXPECT_EQ(total, 4);
              lastDone = done;
              return true;
            }),
            PrintOutcome::Printed);
  EXPECT_EQ(lastDone, 4);
  ASSERT_EQ(test::PageCount(folder / "printed.pdf"), 4);
  const test::CommandResult info = test::RunCommand("pdfinfo '" + (folder / "printed.pdf") + "'");
  // pdfinfo prints the page size name; "(A4)" confirms the sheets are A4.
  EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;
  // Sheets 1 and 3 are the report's page 3; sheets 2 and 4 its page 4.
  const poppler::image page3 = SmallPage(window.pdfPath(), 2), page4 = SmallPage(window.pdfPath(), 3);
  for (int sheet = 0; sheet < 4; ++sheet) {
    const poppler::image printed = SmallPage(folder / "printed.pdf", sheet);
    const poppler::image& same = sheet % 2 ? page4 : page3;
    const poppler::image& other = sheet % 2 ? page3 : page4;
    // Each sheet must be closer to its own report page than half its distance to the other page.
    EXPECT_LT(MeanDifference(printed, same), MeanDifference(printed, other) / 2) << "sheet " << sheet + 1;
  }
  // Cancelled before the second sheet: nothing more is printed.
  PdfPrinter(printer, folder / "cancelled.pdf");
  // The callback returns true only while done is 0, so printing stops at the first report after a
  // sheet is done.
  EXPECT_EQ(PrintReport(*window.viewer().pdfDocument(), printer, 0, [](int done, int) { return done < 1; }),
            PrintOutcome::Cancelled);
}

TEST(ReportPrinting, CtrlPOpensThePrintDialogAndPrintingToAFileWritesTheReport) {
  ExampleWindow window("score_request.json");
  const std::string printed = std::string(std::getenv("HOME")) + "/printed.pdf";
  bool sawDialog = false;
  WithModalWindow([&] { window.Key(Qt::Key_P, Qt::ControlModifier); },
                  [&](QWidget* modal) {
                    auto* dialog = qobject_cast<QPrintDialog*>(modal);
                    ASSERT_NE(dialog, nullptr);
                    sawDialog = true;
                    // The print job is named after the suggested copy name without ".pdf"; the
                    // range bounds come from the one-page report.
                    EXPECT_EQ(dialog->printer()->docName(), QString::fromUtf8("이서윤_학습평가결과표_2026-12-10"));
                    EXPECT_EQ(dialog->toPage(), 0);
                    EXPECT_EQ(dialog->maxPage(), 1);
                    // No printer here: printing to a PDF file, the last choice.
                    auto* printers = dialog->findChild<QComboBox*>("printers");
                    ASSERT_NE(printers, nullptr);
                    // The last entry in the printers list is printing to a PDF file.
                    printers->setCurrentIndex(printers->count() - 1);
                    auto* file = dialog->findChild<QLineEdit*>("filename");
                    ASSERT_NE(file, nullptr);
                    file->setText(QString::fromStdString(printed));
                    QMetaObject::invokeMethod(dialog, "accept");
                  });
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(window.pane().lastPrintOutcome(), PrintOutcome::Printed);
  EXPECT_EQ(test::PageCount(printed), 1);
}

}  // namespace
}  // namespace veltra

namespace {

// The application object exists only while tests run, so that listing them needs no
// display.
class QtApplication : public ::testing::Environment {
 public:
  // QApplication keeps a reference to argc, so argc is held by reference and must outlive the
  // application object; main's argc does.
  QtApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {}
  // The application is built before the first test runs and destroyed after the last one.
  void SetUp() override { application_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override { application_.reset(); }

 private:
  int& argc_;
  char** argv_;
  std::unique_ptr<QApplication> application_;
};

}  // namespace

// InitGoogleTest removes gtest's own flags from argc and argv first, so QApplication sees only
// what is left. gtest takes ownership of the environment.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new QtApplication(argc, argv));
  return RUN_ALL_TESTS();
}

#include "window_widget_test.moc"
