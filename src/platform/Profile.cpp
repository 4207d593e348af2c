#include "Profile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

Profile::Profile(const QString &directory)
    : path(directory.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : QDir(directory).absolutePath())
{
}

QString Profile::directory() const
{
    // The folder holds the player's progress, records and credentials: the
    // folder the game makes is the player's alone. One that already exists
    // keeps what its owner chose.
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QDir().mkdir(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return path;
}

QString Profile::filePath(const QString &name) const
{
    return QDir(directory()).filePath(name);
}
