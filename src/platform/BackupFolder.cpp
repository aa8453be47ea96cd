/*
 * Forms the backup folder path by appending R-526/backups to Qt's writable generic data location;
 * the folder is not created here.
 */
#include "platform/BackupFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace r526::platform {

QString BackupFolder::defaultPath() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(QStringLiteral("R-526/backups"));
}

} // namespace r526::platform
