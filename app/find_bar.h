#pragma once
// The find bar below the report: a field, previous and next, what was found, and a
// close button. Enter finds the next hit, Shift+Enter the previous one.
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

class CFindBar : public QWidget {
  Q_OBJECT

 public:
  explicit CFindBar(QWidget* parent);

  QLineEdit* field() const { return field_; }
  QString text() const;
  // Shown with the field focused and its text selected, for typing over it.
  void Open();
  // "2 / 5", the plain "no match", or nothing.
  void ShowResult(int current, int count);
  void ClearResult();
  QLabel* result() const { return result_; }

 signals:
  void findRequested(bool forward);
  void closeRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* field_;
  QToolButton* previous_;
  QToolButton* next_;
  QLabel* result_;
  QToolButton* close_;
};
