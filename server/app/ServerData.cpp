#include "ServerData.h"

#include "PostgresLeaderboardStorage.h"
#include "ServerLog.h"
#include "SqliteLeaderboardStorage.h"

#include <QDir>
#include <QFile>

std::unique_ptr<LeaderboardStorage> ServerData::open(const ServerOptions &options, QString *problem)
{
    return options.databaseUri.isEmpty() ? openFile(options.dataFolder, problem)
                                         : openDatabase(options.databaseUri, problem);
}

std::unique_ptr<LeaderboardStorage> ServerData::openFile(const QString &folder, QString *problem)
{
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder)) {
            *problem = QStringLiteral("cannot make the data folder %1").arg(folder);
            return nullptr;
        }
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString path = QDir(folder).filePath(SqliteLeaderboardStorage::fileName());
    auto storage = std::make_unique<SqliteLeaderboardStorage>();
    QString reason;
    if (!storage->open(path, &reason)) {
        *problem = QStringLiteral("cannot use %1: %2").arg(path, reason);
        return nullptr;
    }
    qCInfo(lcServer, "Using %s", qUtf8Printable(path));
    return storage;
}

std::unique_ptr<LeaderboardStorage> ServerData::openDatabase(const QString &uri, QString *problem)
{
    auto storage = std::make_unique<PostgresLeaderboardStorage>(uri);
    QString reason;
    if (!storage->open(&reason)) {
        // libpq's words name the host and the user, never the password.
        *problem = QStringLiteral("cannot use the PostgreSQL database: %1").arg(reason);
        return nullptr;
    }
    qCInfo(lcServer, "Using PostgreSQL, %s", qUtf8Printable(storage->description()));
    return storage;
}
