/*
 * Builds the main window at a size taken from its font, then runs the report job from OnInitDialog
 * through RunJobFromRequestBlock, passing a callback that starts the timer, creates the viewer
 * pane and loads the saved PDF into it. The job's stage decides whether the application shows or
 * closes the window. After that, resize events go through OnSize, which keeps the pane inset by
 * ViewerMargin. The first show with a pane fits the window, frame included, into the work area
 * once. m_sinceSaved is started by the callback and read when the viewer reports its first page.
 */
#include "app/veltra_report_maker_dlg.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <iostream>

#include "app/about_dlg.h"
#include "app/acro_ax_doc_shim.h"
#include "app/message_box.h"
#include "app/program_icon.h"
#include "app/report_viewer_pane.h"
#include "app/window_texts.h"

// QT_LOGGING_RULES="veltra.window.timing.info=true" tells how long the first page took.
Q_LOGGING_CATEGORY(lcWindowTiming, "veltra.window.timing", QtWarningMsg)

namespace {

// The window's first size, in dialog units (a quarter of the font's average character
// width across, an eighth of its height down), before a report fills the screen.
constexpr int InitialWidthInDialogUnits = 384;
constexpr int InitialHeightInDialogUnits = 282;
constexpr int DialogUnitsPerCharacterWidth = 4;
constexpr int DialogUnitsPerCharacterHeight = 8;
// Passed to SetZoomPercent, so a loaded report opens at actual size.
constexpr double FullSizePercent = 100.0;

}  // namespace

CVeltraReportMakerDlg::CVeltraReportMakerDlg(QWidget* parent)
    : QDialog(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                  Qt::WindowCloseButtonHint),
      m_hIcon(veltra::ProgramIcon()),
      m_aboutAction(new QAction(QString::fromUtf8(veltra::AboutItemText), this)) {
  setWindowTitle(veltra::ProgramName);
  setWindowIcon(m_hIcon);
  move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
  const QFontMetrics metrics(font());
  // Multiplying before dividing keeps the fraction: with an average width of 8 and a height of 16
  // pixels, the window is 384*8/4 = 768 by 282*16/8 = 564.
  resize(InitialWidthInDialogUnits * metrics.averageCharWidth() / DialogUnitsPerCharacterWidth,
         InitialHeightInDialogUnits * metrics.height() / DialogUnitsPerCharacterHeight);

  // Linux windows have no system menu a program can add to: the About item is on the
  // window's context menu (right mouse button, or the menu key) and on F1.
  m_aboutAction->setShortcut(QKeySequence::HelpContents);
  // A window shortcut answers F1 while any widget in this window, the viewer included, has focus.
  m_aboutAction->setShortcutContext(Qt::WindowShortcut);
  connect(m_aboutAction, &QAction::triggered, this, &CVeltraReportMakerDlg::OnAbout);
  addAction(m_aboutAction);
  // With ActionsContextMenu, the right-click menu lists this widget's actions, which are only the
  // About action.
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

CVeltraReportMakerDlg::~CVeltraReportMakerDlg() = default;

DialogStart CVeltraReportMakerDlg::OnInitDialog(const std::string& blockName) {
  m_blockJob = veltra::RunJobFromRequestBlock(
      m_document,
      [this](const std::string& path) {
        // The timer starts before the pane is created, so the logged time also covers building the
        // viewer and loading the file.
        m_sinceSaved.start();
        CreateReportViewer();
        LoadReportIntoViewer(path);
      },
      blockName);
  // Only JobRan goes on to the window. A document that could not be set up is reported in a
  // message box, a refused request on stderr, and a missing block closes without a word.
  switch (m_blockJob.stage) {
    case veltra::BlockJobStage::DocumentNotCreated:
      veltra::ShowMessage(this, veltra::DocumentSetUpFailedText);
      return DialogStart::Close;
    case veltra::BlockJobStage::NoRequestBlock: return DialogStart::Close;
    case veltra::BlockJobStage::RequestBlockRefused:
      std::cerr << veltra::ProgramName << ": request not read: " << m_blockJob.problem << "\n";
      return DialogStart::Close;
    case veltra::BlockJobStage::JobRan: break;
  }
  // A job that ran but did not save still shows the window; its message goes to stderr only.
  if (m_blockJob.job.outcome != veltra::JobOutcome::Saved) {
    std::cerr << veltra::ProgramName << ": " << m_blockJob.job.message << "\n";
  }
  // The pane is null when the callback never created it or when loading failed and deleted it.
  if (m_reportPane) m_reportPane->SetNaming(m_blockJob.naming);
  return DialogStart::Show;
}

void CVeltraReportMakerDlg::CreateReportViewer() {
  const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
  move(workArea.topLeft());
  resize(workArea.size());
  m_reportPane = new CReportViewerPane(this);
  // This pointer came from the pane, so it is cleared together with the pane.
  m_wndAcroAXDocShim = m_reportPane->viewer();
  m_wndAcroAXDocShim->ShowPagesOnly();
  connect(m_wndAcroAXDocShim, &CAcroAXDocShim::firstPageShown, this, [this] {
    // The timer is invalid when CreateReportViewer is called without the job's callback, and then
    // nothing is logged.
    if (m_sinceSaved.isValid()) {
      qCInfo(lcWindowTiming) << "first page on screen" << m_sinceSaved.elapsed() << "ms after the report was saved";
    }
  });
  // Lays out the new pane for the current size at once, instead of waiting for a later resize
  // event.
  OnSize(width(), height());
  m_reportPane->show();
}

void CVeltraReportMakerDlg::LoadReportIntoViewer(const std::string& path) {
  if (!m_wndAcroAXDocShim) return;
  if (!m_wndAcroAXDocShim->LoadFile(QString::fromStdString(path))) {
    // Deleting the pane and nulling both pointers leaves OnSize, showEvent and the accessors
    // seeing no viewer, so the window stays empty.
    delete m_reportPane;
    m_reportPane = nullptr;
    m_wndAcroAXDocShim = nullptr;
    veltra::ShowMessage(this, veltra::ViewerFailedText);
    return;
  }
  m_wndAcroAXDocShim->SetZoomPercent(FullSizePercent);
  m_reportPane->ReportLoaded();
}

void CVeltraReportMakerDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  OnSize(event->size().width(), event->size().height());
}

// A client area of 800 by 600 with a margin of 10 gives the pane (10, 10, 780, 580). std::max
// keeps a window narrower than 20 pixels at width 0, never negative.
void CVeltraReportMakerDlg::OnSize(int cx, int cy) {
  if (!m_reportPane) return;
  m_reportPane->setGeometry(ViewerMargin, ViewerMargin, std::max(0, cx - 2 * ViewerMargin),
                            std::max(0, cy - 2 * ViewerMargin));
}

// A window manager adds its frame around the client area only once the window is
// shown; the whole window, frame included, must then fit the work area.
void CVeltraReportMakerDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Fitting happens only once, so a later show does not undo a size the user chose, and only when
  // a report pane exists.
  if (m_frameFitted || !m_reportPane) return;
  m_frameFitted = true;
  FitFrameIntoWorkArea();
}

void CVeltraReportMakerDlg::FitFrameIntoWorkArea() {
  // A frame of 1920x1050 around a client of 1900x1020 gives an extra 20x30. With a work area of
  // 1920x1040, the client becomes 1900x1010. A zero extra means there is no frame yet to fit.
  const QSize frameExtra = frameGeometry().size() - geometry().size();
  if (frameExtra == QSize(0, 0)) return;
  const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
  move(workArea.topLeft());
  resize(workArea.size() - frameExtra);
}

void CVeltraReportMakerDlg::OnAbout() {
  // Modal: exec returns only when the About box closes, and the box lives on this stack frame.
  CAboutDlg about(this);
  about.exec();
}
