#include "Profile.h"

#include <QDir>
#include <QStandardPaths>

Profile::Profile(const QString &directory)
    : path(directory.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : QDir(directory).absolutePath())
{
}

QString Profile::directory() const
{
    QDir().mkpath(path);
    return path;
}

QString Profile::filePath(const QString &name) const
{
    return QDir(directory()).filePath(name);
}
