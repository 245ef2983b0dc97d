/*
 * Builds a fixed-size About dialog from the shared window texts. The program icon spans the first
 * two rows on the left, with the version line and the second line beside it. An OK button box
 * fills the bottom row, and that button is the default, so Enter accepts the dialog.
 */
#include "app/about_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/program_icon.h"
#include "app/window_texts.h"

namespace {

constexpr int IconSize = 32;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(veltra::AboutTitle));
  auto* icon = new QLabel(this);
  icon->setPixmap(veltra::ProgramIcon().pixmap(IconSize, IconSize));
  auto* versionLine = new QLabel(QString::fromUtf8(veltra::AboutVersionLine), this);
  versionLine->setObjectName("versionLine");
  auto* secondLine = new QLabel(QString::fromUtf8(veltra::AboutSecondLine), this);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QString::fromUtf8(veltra::AboutOkText), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  layout->addWidget(versionLine, 0, 1);
  layout->addWidget(secondLine, 1, 1);
  layout->addWidget(buttons, 2, 0, 1, 2);
  // SetFixedSize sizes the dialog to its layout's size hint and keeps the user from resizing it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}
