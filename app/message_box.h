#pragma once
// The program's message box: one text and an OK button.
class QWidget;

namespace veltra {

void ShowMessage(QWidget* parent, const char* text);

}  // namespace veltra
