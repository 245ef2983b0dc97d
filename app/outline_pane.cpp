/*
 * Shows the document's bookmarks as a read-only tree, expanded at start and again after each model
 * reset. A click or activation on an entry emits pageChosen with its page.
 */
#include "app/outline_pane.h"

#include <QHeaderView>
#include <QPdfBookmarkModel>

COutlinePane::COutlinePane(QPdfDocument* document, QWidget* parent)
    : QTreeView(parent), model_(new QPdfBookmarkModel(this)) {
  setObjectName("outlinePane");
  setHeaderHidden(true);
  setUniformRowHeights(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  model_->setDocument(document);
  setModel(model_);
  expandAll();
  connect(model_, &QAbstractItemModel::modelReset, this, &QTreeView::expandAll);
  connect(this, &QTreeView::clicked, this, &COutlinePane::Choose);
  connect(this, &QTreeView::activated, this, &COutlinePane::Choose);
}

bool COutlinePane::HasEntries() const { return model_->rowCount() > 0; }

int COutlinePane::PageOf(const QModelIndex& entry) const {
  // An invalid index, reached by going below a childless entry, ends the search with -1.
  if (!entry.isValid()) return -1;
  const int page = entry.data(static_cast<int>(QPdfBookmarkModel::Role::Page)).toInt();
  // A negative page means the entry has none of its own, so its first child is tried, recursively.
  if (page >= 0) return page;
  return PageOf(model_->index(0, 0, entry));
}

void COutlinePane::Choose(const QModelIndex& entry) {
  const int page = PageOf(entry);
  // Entries that lead to no page emit nothing.
  if (page >= 0) emit pageChosen(page);
}
