#pragma once
// The program's message box: one text and an OK button.
class QString;
class QWidget;

namespace veltra {

void ShowMessage(QWidget* parent, const char* text);
void ShowMessage(QWidget* parent, const QString& text);

}  // namespace veltra
