/*
 * Builds the find bar's row: label, field, previous and next buttons, result label, a stretch and
 * a close button. It turns clicks and keys into findRequested and closeRequested. The field's
 * event filter takes Enter before anything else sees it. Editing the text clears the shown result
 * until the next search reports one.
 */
#include "app/find_bar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/window_texts.h"

namespace {

constexpr int FieldWidthInCharacters = 24;
constexpr int BarSpacing = 4;

// One auto-raised tool button whose icon is looked up in the desktop theme by name.
QToolButton* BarButton(QWidget* parent, const char* objectName, const char* text, const char* iconName,
                       const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(objectName);
  button->setText(QString::fromUtf8(text));
  button->setIcon(QIcon::fromTheme(iconName));
  button->setToolTip(tip);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

CFindBar::CFindBar(QWidget* parent) : QWidget(parent), field_(new QLineEdit(this)), result_(new QLabel(this)) {
  setObjectName("findBar");
  field_->setObjectName("findField");
  field_->setPlaceholderText(QString::fromUtf8(veltra::FindFieldPlaceholder));
  field_->setClearButtonEnabled(true);
  // Wide enough for about 24 average characters of the field's font.
  field_->setMinimumWidth(field_->fontMetrics().averageCharWidth() * FieldWidthInCharacters);
  // The bar sees the field's key presses first; see eventFilter.
  field_->installEventFilter(this);
  previous_ = BarButton(this, "findPrevious", veltra::FindPreviousText, "go-up",
                        QString::fromUtf8(veltra::FindPreviousText) + " (Shift+Enter, Shift+F3)");
  next_ = BarButton(this, "findNext", veltra::FindNextText, "go-down",
                    QString::fromUtf8(veltra::FindNextText) + " (Enter, F3)");
  close_ = BarButton(this, "findClose", veltra::FindCloseText, "window-close",
                     QString::fromUtf8(veltra::FindCloseText) + " (Esc)");
  // Previous and next show their text beside the icon; close keeps the default style.
  previous_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  next_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  result_->setObjectName("findResult");

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, BarSpacing, 0, 0);
  layout->setSpacing(BarSpacing);
  layout->addWidget(new QLabel(QString::fromUtf8(veltra::FindCommandText), this));
  layout->addWidget(field_);
  layout->addWidget(previous_);
  layout->addWidget(next_);
  layout->addWidget(result_);
  layout->addStretch();
  layout->addWidget(close_);

  connect(previous_, &QToolButton::clicked, this, [this] { emit findRequested(false); });
  connect(next_, &QToolButton::clicked, this, [this] { emit findRequested(true); });
  connect(close_, &QToolButton::clicked, this, &CFindBar::closeRequested);
  // textEdited fires only on the user's edits, not on setText, so a stale count disappears as soon
  // as the search text is changed.
  connect(field_, &QLineEdit::textEdited, this, &CFindBar::ClearResult);
}

QString CFindBar::text() const { return field_->text(); }

void CFindBar::Open() {
  show();
  field_->setFocus(Qt::ShortcutFocusReason);
  // With the text selected, typing replaces the old search.
  field_->selectAll();
}

void CFindBar::ShowResult(int current, int count) {
  // `current` is 0-based and shown 1-based, so current 1 of 5 reads "2 / 5"; a count of zero shows
  // the no-match text whatever `current` is.
  result_->setText(count == 0 ? QString::fromUtf8(veltra::FindNoMatchText)
                              : QStringLiteral("%1 / %2").arg(current + 1).arg(count));
}

void CFindBar::ClearResult() { result_->clear(); }

// Enter and Shift+Enter are the field's own: they never reach the window, whose dialog
// would take them for its default button.
bool CFindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Shift reverses the direction, and returning true stops the key here.
      emit findRequested(!(key->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
