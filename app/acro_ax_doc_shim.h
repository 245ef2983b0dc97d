#pragma once
// The report viewer inside the main window: every page of one PDF file, scrollable.
#include <QPdfView>

class QPdfDocument;

class CAcroAXDocShim : public QPdfView {
  Q_OBJECT

 public:
  // The name the viewer carries in the window, for finding it.
  static constexpr const char* WindowName = "AdobeWnd";

  explicit CAcroAXDocShim(QWidget* parent);
  ~CAcroAXDocShim() override;

  // Pages only, one below the other, with no navigation pane beside them.
  void ShowPagesOnly();
  // False when the file is missing or is no PDF the viewer can read.
  bool LoadFile(const QString& path);
  void SetZoomPercent(double percent);

  QPdfDocument* pdfDocument() const { return document_; }

 private:
  QPdfDocument* document_;
};
