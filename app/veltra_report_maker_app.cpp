#include "app/veltra_report_maker_app.h"

#include <QApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <iostream>

#include "app/display_choice.h"
#include "app/program_icon.h"
#include "app/veltra_report_maker_dlg.h"
#include "app/window_texts.h"

namespace {

enum ExitStatus {
  ExitDone = 0,
  ExitNoReport = 1,
};

constexpr const char* DesktopEntryName = "veltra-report-maker";
constexpr const char* BareIconTheme = "hicolor";
constexpr const char* FallbackIconTheme = "Adwaita";
// The term report's root outline entry has no page of its own, by design; QtPdf warns
// about it on every opening.
constexpr const char* QuietLoggingRules = "qt.pdf.bookmarks.warning=false";

// A desktop's own icon theme comes first; without a desktop (a bare X server, whose
// theme is hicolor alone) the toolbar takes GNOME's icons when they are installed, and
// shows its texts when they are not.
void ChooseIconThemeFallback() {
  const QString fallback = QIcon::fallbackThemeName();
  if (fallback.isEmpty() || fallback == BareIconTheme) QIcon::setFallbackThemeName(FallbackIconTheme);
}

}  // namespace

int CVeltraReportMakerApp::Run(int& argc, char** argv) {
  veltra::AllowRunningWithoutDisplay();
  QApplication application(argc, argv);
  QApplication::setApplicationName(veltra::ProgramName);
  QApplication::setApplicationVersion(VELTRA_VERSION);
  QApplication::setDesktopFileName(DesktopEntryName);
  QApplication::setWindowIcon(veltra::ProgramIcon());
  QLoggingCategory::setFilterRules(QuietLoggingRules);
  ChooseIconThemeFallback();
  if (veltra::DisplayInUse() == veltra::Display::None) return RunWithoutWindow();

  CVeltraReportMakerDlg dialog;
  if (dialog.OnInitDialog() == DialogStart::Close) return ExitDone;
  dialog.exec();
  return ExitDone;
}

// The same job as with a window; what the window would show is said on the terminal.
int CVeltraReportMakerApp::RunWithoutWindow() {
  veltra::PdfDocument document;
  const veltra::BlockJob result = veltra::RunJobFromRequestBlock(document, [](const std::string& path) {
    std::cout << path << "\n";
  });
  switch (result.stage) {
    case veltra::BlockJobStage::DocumentNotCreated:
      std::cerr << veltra::ProgramName << ": " << veltra::DocumentSetUpFailedText << "\n";
      break;
    case veltra::BlockJobStage::NoRequestBlock: return ExitNoReport;
    case veltra::BlockJobStage::RequestBlockRefused:
      std::cerr << veltra::ProgramName << ": request not read: " << result.problem << "\n";
      break;
    case veltra::BlockJobStage::JobRan:
      if (result.job.outcome != veltra::JobOutcome::Saved) {
        std::cerr << veltra::ProgramName << ": " << result.job.message << "\n";
      }
      break;
  }
  std::cerr << veltra::NoDisplayNotice << "\n";
  return result.stage == veltra::BlockJobStage::JobRan && result.job.outcome == veltra::JobOutcome::Saved
             ? ExitDone
             : ExitNoReport;
}
