// The main window in this process, on Qt's off-screen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "app/about_dlg.h"
#include "app/acro_ax_doc_shim.h"
#include "app/veltra_report_maker_dlg.h"
#include "app/window_texts.h"
#include "platform/shared_memory.h"
#include "job/report_job.h"
#include "support/temp_folder.h"

namespace veltra {
namespace {

constexpr int Margin = CVeltraReportMakerDlg::ViewerMargin;

QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

QRect ViewerRectFor(const QSize& client) {
  return QRect(Margin, Margin, client.width() - 2 * Margin, client.height() - 2 * Margin);
}

// A block name of this test process's own.
class TestBlock {
 public:
  explicit TestBlock(const std::string& text) : name_("/veltra-window-test-" + std::to_string(::getpid())) {
    CreateSharedBlock(name_, text);
  }
  ~TestBlock() { RemoveSharedBlock(name_); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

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

TEST(ReportWindow, ViewerFillsTheWorkAreaTenPixelsInsideEveryEdge) {
  const test::ScopedDataFolders folders;
  CVeltraReportMakerDlg dialog;
  dialog.CreateReportViewer();
  dialog.LoadReportIntoViewer(SavedScoreReport());
  dialog.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.frameGeometry(), WorkArea()) << "the whole window, frame included, fills the work area";
  ASSERT_NE(dialog.viewer(), nullptr);
  EXPECT_EQ(dialog.viewer()->geometry(), ViewerRectFor(dialog.size()));

  const QSize sizes[] = {{640, 480}, {1000, 300}, {100, 100}};
  for (const QSize& size : sizes) {
    dialog.resize(size);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.viewer()->geometry(), ViewerRectFor(dialog.size())) << size.width() << "x" << size.height();
  }
  dialog.showMaximized();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.viewer()->geometry(), ViewerRectFor(dialog.size()));
}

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
}

TEST(ReportWindow, AboutItemIsOnTheContextMenuAndOnF1AndOpensTheAboutBox) {
  CVeltraReportMakerDlg dialog;
  QAction* about = dialog.aboutAction();
  EXPECT_EQ(about->text(), QString::fromUtf8(AboutItemText));
  EXPECT_EQ(about->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(dialog.contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_TRUE(dialog.actions().contains(about));

  dialog.show();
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

TEST(ReportWindow, InitialisationReadsTheBlockAndRunsTheJob) {
  const test::ScopedDataFolders folders;
  {
    CVeltraReportMakerDlg dialog;
    EXPECT_EQ(dialog.OnInitDialog("/veltra-window-test-no-such-block"), DialogStart::Close);
    EXPECT_EQ(dialog.blockJob().stage, BlockJobStage::NoRequestBlock);
  }
  {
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

}  // namespace
}  // namespace veltra

namespace {

// The application object exists only while tests run, so that listing them needs no
// display.
class QtApplication : public ::testing::Environment {
 public:
  QtApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {}
  void SetUp() override { application_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override { application_.reset(); }

 private:
  int& argc_;
  char** argv_;
  std::unique_ptr<QApplication> application_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new QtApplication(argc, argv));
  return RUN_ALL_TESTS();
}
