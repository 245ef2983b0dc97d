#pragma once
// Saving a copy of the report where the user chooses.
#include <QByteArray>
#include <QString>

namespace veltra {

// The folder a save dialog opens in: the user's documents folder when it exists, else
// the home folder.
QString DefaultSaveFolder();

// Writes `bytes` to `path` through a temporary file beside it, which takes the name only
// once it is complete: `path` is either left as it was or holds the whole copy. False,
// and the reason in `problem`, when it could not be written.
bool SaveCopy(const QByteArray& bytes, const QString& path, QString* problem);

}  // namespace veltra
