#pragma once
// The main window: runs the report job while it initialises and shows the saved report.
#include <QDialog>
#include <QElapsedTimer>
#include <QIcon>
#include <string>

#include "app/block_job.h"
#include "pdf/pdf_document.h"

class CAcroAXDocShim;
class CReportViewerPane;
class QAction;

// What the application does with the window once it has initialised.
enum class DialogStart { Show, Close };

class CVeltraReportMakerDlg : public QDialog {
  Q_OBJECT

 public:
  // The report pane keeps this distance from every edge of the window's client area:
  // the viewer from the left, right and bottom edges, the toolbar above it from the top.
  static constexpr int ViewerMargin = 10;

  explicit CVeltraReportMakerDlg(QWidget* parent = nullptr);
  ~CVeltraReportMakerDlg() override;

  // Sets up the document, reads the request from the block named `blockName` and runs
  // the report job, showing the saved report in the viewer. Close when there was no
  // request to read (or the document could not be set up, after saying so).
  DialogStart OnInitDialog(const std::string& blockName = veltra::RequestBlockName);

  // Fits the window to the screen's work area and creates the viewer, with its toolbar,
  // inside it.
  void CreateReportViewer();
  // Shows the PDF at `path` at full size; a file the viewer cannot open is reported
  // and the window stays empty.
  void LoadReportIntoViewer(const std::string& path);

  CAcroAXDocShim* viewer() const { return m_wndAcroAXDocShim; }
  CReportViewerPane* reportPane() const { return m_reportPane; }
  QAction* aboutAction() const { return m_aboutAction; }
  const veltra::BlockJob& blockJob() const { return m_blockJob; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void OnAbout();
  void OnSize(int cx, int cy);
  void FitFrameIntoWorkArea();

  CReportViewerPane* m_reportPane = nullptr;
  CAcroAXDocShim* m_wndAcroAXDocShim = nullptr;
  veltra::PdfDocument m_document;
  QIcon m_hIcon;
  QAction* m_aboutAction;
  veltra::BlockJob m_blockJob;
  bool m_frameFitted = false;
  QElapsedTimer m_sinceSaved;
};
