#pragma once
// The report's outline beside the pages (the term report's 종합보고서 tree): choosing
// an entry, by mouse or by Enter, asks for its page.
#include <QTreeView>

class QPdfBookmarkModel;
class QPdfDocument;

class COutlinePane : public QTreeView {
  Q_OBJECT

 public:
  COutlinePane(QPdfDocument* document, QWidget* parent);

  QPdfBookmarkModel* outline() const { return model_; }
  // Whether the document has an outline at all.
  bool HasEntries() const;
  // The page an entry leads to: its own, else that of its first entry with one; -1 for none.
  int PageOf(const QModelIndex& entry) const;

 signals:
  void pageChosen(int page);

 private:
  void Choose(const QModelIndex& entry);

  QPdfBookmarkModel* model_;
};
