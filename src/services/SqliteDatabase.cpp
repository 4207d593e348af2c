/*
 * Opens one SQLite connection, to the file or else to memory, and lends its raw handle to the
 * statements it prepares. Those statements must be destroyed before this object closes the handle.
 * SQL that fails in execute() is logged there and answered with false.
 */
#include "SqliteDatabase.h"

#include "ServicesLog.h"

#include <sqlite3.h>

SqliteDatabase::SqliteDatabase(const QString &path, const char *schema)
{
    persistent = open(path, schema);
    if (!persistent) {
        qCWarning(lcServices, "Cannot use %s; keeping this run's records in memory only",
                  qUtf8Printable(path));
        // A failed open can still leave a handle, which must be released before the next open
        // overwrites it.
        close();
        open(QStringLiteral(":memory:"), schema);
    }
}

SqliteDatabase::~SqliteDatabase()
{
    close();
}

SqliteStatement SqliteDatabase::prepare(const char *sql) const
{
    return SqliteStatement(db, sql);
}

bool SqliteDatabase::execute(const char *sql) const
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    qCWarning(lcServices, "SQLite failed: %s", message);
    sqlite3_free(message);
    return false;
}

qint64 SqliteDatabase::lastInsertId() const
{
    return sqlite3_last_insert_rowid(db);
}

bool SqliteDatabase::transaction(const std::function<bool()> &work) const
{
    // Takes the write lock before work reads anything, so a later write in it cannot be refused
    // the lock. Transactions do not nest.
    if (!execute("BEGIN IMMEDIATE"))
        return false;
    if (work() && execute("COMMIT"))
        return true;
    // Also reached when COMMIT fails, which can leave the transaction open.
    execute("ROLLBACK");
    return false;
}

bool SqliteDatabase::open(const QString &path, const char *schema)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK) {
        qCWarning(lcServices, "Cannot open %s: %s", qUtf8Printable(path), sqlite3_errmsg(db));
        return false;
    }
    return execute("PRAGMA journal_mode=WAL") && execute("PRAGMA synchronous=FULL")
        && execute(schema);
}

void SqliteDatabase::close()
{
    sqlite3_close(db);
    db = nullptr;
}
