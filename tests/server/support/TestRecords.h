#pragma once

#include "TestPostgres.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

class LeaderboardStorage;

enum class StorageEngine { Sqlite, Postgres };

inline const char *nameOf(StorageEngine engine)
{
    return engine == StorageEngine::Sqlite ? "sqlite" : "postgresql";
}
// How GoogleTest shows the engine a test runs on.
inline void PrintTo(StorageEngine engine, std::ostream *out)
{
    *out << nameOf(engine);
}

// Where one test keeps the server's records, on one engine: a temporary
// data folder for SQLite; a database on a throwaway cluster of the test's
// own for PostgreSQL.
class TestRecords
{
public:
    explicit TestRecords(StorageEngine engine);

    StorageEngine engine() const { return kind; }
    bool isReady() const { return problem.isEmpty(); }
    QString whyNotReady() const { return problem; }

    // What tells quorrin-server to keep its records here.
    QStringList serverOptions() const;
    // The records opened in the test's own process, as the server opens them.
    std::unique_ptr<LeaderboardStorage> openStorage(QString *why) const;
    // Every file the records are kept in lies under this folder.
    QString filesFolder() const;
    // The PostgreSQL cluster; null for SQLite.
    TestPostgres *cluster() const { return postgres.get(); }
    // A connection URI for the database; empty for SQLite.
    QString databaseUri() const;

private:
    StorageEngine kind;
    QTemporaryDir dataFolder;
    std::unique_ptr<TestPostgres> postgres;
    QString problem;
};

// The tests that run once on each engine, their names ending in the engine's.
class OnEveryEngine : public ::testing::TestWithParam<StorageEngine>
{
public:
    static std::string engineName(const ::testing::TestParamInfo<StorageEngine> &info)
    {
        return nameOf(info.param);
    }

protected:
    void SetUp() override { ASSERT_TRUE(records.isReady()) << qPrintable(records.whyNotReady()); }

    TestRecords records{GetParam()};
};

#define QUORRIN_ON_EVERY_ENGINE(suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(Engines, suite,                                                                       \
                             ::testing::Values(StorageEngine::Sqlite, StorageEngine::Postgres),                    \
                             OnEveryEngine::engineName)
