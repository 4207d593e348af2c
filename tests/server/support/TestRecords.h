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

// How a test's server serves: the engine of its records, and how many
// worker threads take its requests.
struct Serving
{
    StorageEngine engine;
    int workers;
};
inline void PrintTo(const Serving &serving, std::ostream *out)
{
    *out << nameOf(serving.engine) << ", " << serving.workers << " workers";
}

// The tests of a running server that run on each engine, each with one
// worker thread and with several, their names ending in both.
class OnEveryEngineAndWorkers : public ::testing::TestWithParam<Serving>
{
public:
    static std::string servingName(const ::testing::TestParamInfo<Serving> &info)
    {
        return std::string(nameOf(info.param.engine)) + '_' + std::to_string(info.param.workers) + "_workers";
    }

protected:
    void SetUp() override { ASSERT_TRUE(records.isReady()) << qPrintable(records.whyNotReady()); }

    // The server's options, and its number of workers.
    QStringList serving(QStringList options = {}) const
    {
        return options << QStringLiteral("--workers") << QString::number(GetParam().workers);
    }

    TestRecords records{GetParam().engine};
};

#define QUORRIN_ON_EVERY_ENGINE_AND_WORKERS(suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Serving, suite,                                                                       \
                             ::testing::Values(Serving{StorageEngine::Sqlite, 1}, Serving{StorageEngine::Sqlite, 4}, \
                                               Serving{StorageEngine::Postgres, 1},                                \
                                               Serving{StorageEngine::Postgres, 4}),                               \
                             OnEveryEngineAndWorkers::servingName)

#define QUORRIN_ON_EVERY_ENGINE(suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(Engines, suite,                                                                       \
                             ::testing::Values(StorageEngine::Sqlite, StorageEngine::Postgres),                    \
                             OnEveryEngine::engineName)
