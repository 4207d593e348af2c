#include "Profile.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString &overridden()
{
    static QString path;
    return path;
}
} // namespace

QString Profile::directory()
{
    QString path = overridden();
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(path);
    return path;
}

void Profile::setDirectory(const QString &path)
{
    overridden() = QDir(path).absolutePath();
}

QString Profile::filePath(const QString &name)
{
    return QDir(directory()).filePath(name);
}
