#pragma once
// The report in the window: a toolbar above the viewer (print, save a copy, outline,
// pages, zoom, find, another program), the outline beside the pages (hidden at first)
// and the find bar below them (hidden until asked for). Every command has its key.
#include <QList>
#include <QString>
#include <QWidget>

#include "app/report_naming.h"
#include "app/report_printing.h"
#include "app/text_search.h"

class CAcroAXDocShim;
class CFindBar;
class COutlinePane;
class QAction;
class QLabel;
class QLineEdit;
class QSplitter;
class QToolBar;

class CReportViewerPane : public QWidget {
  Q_OBJECT

 public:
  explicit CReportViewerPane(QWidget* parent);
  ~CReportViewerPane() override;

  CAcroAXDocShim* viewer() const { return viewer_; }
  QToolBar* toolBar() const { return toolBar_; }
  COutlinePane* outlinePane() const { return outline_; }
  CFindBar* findBar() const { return findBar_; }
  QLineEdit* pageField() const { return pageField_; }
  QLabel* pageCountLabel() const { return pageCount_; }
  QLabel* zoomLabel() const { return zoomShown_; }
  // The toolbar's and the keys' commands by name: "print", "saveCopy", "outline",
  // "firstPage", "previousPage", "nextPage", "lastPage", "zoomOut", "zoomIn",
  // "actualSize", "fitWidth", "fitPage", "find", "findNext", "findPrevious",
  // "closeFind", "openExternally".
  QAction* command(const QString& name) const;

  // To be called once the report is in the viewer.
  void ReportLoaded();
  // The learner and date that name a copy.
  void SetNaming(const veltra::ReportNaming& naming) { naming_ = naming; }
  QString suggestedCopyName() const { return veltra::SuggestedCopyName(naming_); }
  veltra::PrintOutcome lastPrintOutcome() const { return lastPrintOutcome_; }

  void Print();
  void SaveCopy();
  void OpenExternally();
  void OpenFindBar();
  void Find(bool forward);
  void CloseFindBar();
  void ShowOutline(bool shown);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* AddCommand(const char* name, const char* text, const QStringList& iconNames,
                      const QList<QKeySequence>& keys);
  void BuildToolBar();
  void UpdatePageControls(int page);
  void UpdateZoomControls(double percent);
  void GoToTypedPage();

  CAcroAXDocShim* viewer_;
  COutlinePane* outline_;
  CFindBar* findBar_;
  QSplitter* splitter_;
  QToolBar* toolBar_;
  QLineEdit* pageField_;
  QLabel* pageCount_;
  QLabel* zoomShown_;
  veltra::ReportNaming naming_;
  veltra::PrintOutcome lastPrintOutcome_ = veltra::PrintOutcome::Cancelled;
  QString searchedText_;
  QList<veltra::TextHit> hits_;
  int currentHit_ = -1;
  bool outlineSized_ = false;
};
