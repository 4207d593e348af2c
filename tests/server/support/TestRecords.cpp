/*
 * Keeps one test's records either in a temporary folder or in a PostgreSQL database made during
 * construction, and hands that same place out as server options, an opened storage or a folder. A
 * failed start is kept as text in problem.
 */
#include "TestRecords.h"

#include "LeaderboardStorage.h"
#include "ServerData.h"

namespace {

const QString databaseName = QStringLiteral("quorrin");

} // namespace

TestRecords::TestRecords(StorageEngine engine)
    : kind(engine)
{
    // postgres stays null for SQLite, and filesFolder() and databaseUri() choose their branch by
    // that.
    if (kind == StorageEngine::Sqlite)
        return;
    postgres = std::make_unique<TestPostgres>();
    if (!postgres->isRunning() || !postgres->createDatabase(databaseName))
        problem = postgres->problem();
}

QStringList TestRecords::serverOptions() const
{
    if (kind == StorageEngine::Sqlite)
        return {QStringLiteral("--data"), dataFolder.path()};
    return {QStringLiteral("--database"), databaseUri()};
}

std::unique_ptr<LeaderboardStorage> TestRecords::openStorage(QString *why) const
{
    ServerOptions options;
    options.dataFolder = dataFolder.path();
    options.databaseUri = databaseUri();
    return ServerData::open(options, why);
}

QString TestRecords::filesFolder() const
{
    return postgres ? postgres->folder() : dataFolder.path();
}

QString TestRecords::databaseUri() const
{
    return postgres ? postgres->uri(databaseName) : QString();
}
