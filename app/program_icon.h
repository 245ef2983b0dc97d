#pragma once
// The program's icon, drawn by the artwork build and installed with the program.
#include <QIcon>

namespace veltra {

// Empty when the artwork is missing; windows then show the system's default icon.
QIcon ProgramIcon();

}  // namespace veltra
