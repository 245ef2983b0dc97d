/*
 * Builds the program icon from a PNG in the icons folder under the program files data folder.
 */
#include "app/program_icon.h"

#include <QString>

#include "paths/data_folders.h"

namespace veltra {
namespace {

constexpr const char* IconBelowDataFolder = "/icons/veltra-report.png";

}  // namespace

QIcon ProgramIcon() {
  return QIcon(QString::fromStdString(GetProgramFilesDataFolder() + IconBelowDataFolder));
}

}  // namespace veltra
