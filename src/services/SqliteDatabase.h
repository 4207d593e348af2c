#pragma once

#include "SqliteStatement.h"

#include <QString>

#include <functional>
#include <memory>

struct sqlite3;

// A connection to one SQLite file kept for a service's own records, opened so
// that a committed write survives a crash (WAL, synchronous=FULL).
class SqliteDatabase
{
public:
    // Opens or creates the file and runs the schema script on it. When the
    // file cannot be used, falls back to a database in memory, so the caller
    // keeps working for this run; isPersistent() then answers false.
    SqliteDatabase(const QString &path, const char *schema);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    bool isPersistent() const { return persistent; }

    SqliteStatement prepare(const char *sql) const;
    bool execute(const char *sql) const;
    qint64 lastInsertId() const;

    // Runs work inside one transaction, committed only if work returns true.
    bool transaction(const std::function<bool()> &work) const;

private:
    bool open(const QString &path, const char *schema);
    void close();

    sqlite3 *db = nullptr;
    bool persistent = false;
};
