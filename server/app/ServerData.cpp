#include "ServerData.h"

#include "ServerLog.h"

#include <QDir>
#include <QFile>

bool ServerData::open(const QString &folder, SqliteLeaderboardStorage &storage, QString *problem)
{
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder)) {
            *problem = QStringLiteral("cannot make the data folder %1").arg(folder);
            return false;
        }
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString path = QDir(folder).filePath(SqliteLeaderboardStorage::fileName());
    QString reason;
    if (!storage.open(path, &reason)) {
        *problem = QStringLiteral("cannot use %1: %2").arg(path, reason);
        return false;
    }
    qCInfo(lcServer, "Using %s", qUtf8Printable(path));
    return true;
}
