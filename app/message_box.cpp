#include "app/message_box.h"

#include <QMessageBox>

#include "app/window_texts.h"

namespace veltra {

void ShowMessage(QWidget* parent, const char* text) {
  QMessageBox box(QMessageBox::Warning, ProgramName, QString::fromUtf8(text), QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace veltra
