/*
 * Shows a modal warning box titled with the program name, with one OK button; the char overload
 * reads its text as UTF-8.
 */
#include "app/message_box.h"

#include <QMessageBox>

#include "app/window_texts.h"

namespace veltra {

void ShowMessage(QWidget* parent, const char* text) { ShowMessage(parent, QString::fromUtf8(text)); }

void ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, ProgramName, text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace veltra
