/*
 * Chooses the folder a save dialog starts in and writes a copy of the report through QSaveFile.
 */
#include "app/save_copy.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace veltra {

QString DefaultSaveFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // A documents path that is empty or not a folder falls back to home.
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

bool SaveCopy(const QByteArray& bytes, const QString& path, QString* problem) {
  QSaveFile file(path);
  // A short write counts as a failure, just as a failed open or commit does.
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
  if (problem) *problem = file.errorString();
  file.cancelWriting();
  return false;
}

}  // namespace veltra
