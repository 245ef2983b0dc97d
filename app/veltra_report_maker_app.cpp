#include "app/veltra_report_maker_app.h"

#include <QApplication>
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

}  // namespace

int CVeltraReportMakerApp::Run(int& argc, char** argv) {
  veltra::AllowRunningWithoutDisplay();
  QApplication application(argc, argv);
  QApplication::setApplicationName(veltra::ProgramName);
  QApplication::setApplicationVersion(VELTRA_VERSION);
  QApplication::setDesktopFileName(DesktopEntryName);
  QApplication::setWindowIcon(veltra::ProgramIcon());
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
