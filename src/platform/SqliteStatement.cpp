/*
 * Runs one prepared statement so that its first failure sticks: binds and steps do nothing once
 * hasFailed() is true, and reset() clears the failure of a statement that did prepare. A caller
 * binds, then either loops on next() and reads columns between steps, or calls run(). Errors from
 * binding and stepping pass through check(), which logs them and keeps the extended code.
 */
#include "SqliteStatement.h"

#include "PlatformLog.h"

#include <sqlite3.h>

#include <utility>

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql, bool persistent)
    : db(db)
{
    // The length -1 reads sql up to its terminating null. Only the first statement in it is
    // compiled, as the tail is not asked for.
    const int result = sqlite3_prepare_v3(db, sql, -1, persistent ? SQLITE_PREPARE_PERSISTENT : 0,
                                          &statement, nullptr);
    if (result != SQLITE_OK) {
        qCWarning(lcPlatform, "SQLite could not prepare \"%s\": %s", sql, sqlite3_errmsg(db));
        failure = sqlite3_extended_errcode(db);
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : db(std::exchange(other.db, nullptr))
    , statement(std::exchange(other.statement, nullptr))
    , failure(std::exchange(other.failure, 0))
{
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    // Without this test a self-move would finalize the very statement the object goes on holding.
    if (this != &other) {
        sqlite3_finalize(statement);
        db = std::exchange(other.db, nullptr);
        statement = std::exchange(other.statement, nullptr);
        failure = std::exchange(other.failure, 0);
    }
    return *this;
}

bool SqliteStatement::next()
{
    if (hasFailed())
        return false;
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW)
        return true;
    // SQLITE_DONE is the ordinary end of the rows; any other code, a lock for instance, is
    // recorded and makes further calls return false until reset().
    if (result != SQLITE_DONE)
        check(result);
    return false;
}

bool SqliteStatement::run()
{
    while (next()) {
    }
    // Read before reset(), which sets failure back to 0.
    const bool succeeded = !hasFailed();
    reset();
    return succeeded;
}

void SqliteStatement::reset()
{
    // A statement that never prepared keeps its failure code, as running it again cannot help.
    if (!statement)
        return;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    failure = 0;
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(statement, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(statement, column);
}

QString SqliteStatement::text(int column) const
{
    // The text is fetched before its size, so that the size counts UTF-8 bytes. A NULL column
    // gives a null pointer and size 0, hence an empty string.
    const auto *characters = sqlite3_column_text(statement, column);
    return QString::fromUtf8(reinterpret_cast<const char *>(characters),
                             sqlite3_column_bytes(statement, column));
}

QByteArray SqliteStatement::bytes(int column) const
{
    const void *data = sqlite3_column_blob(statement, column);
    return QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(statement, column));
}

QDateTime SqliteStatement::date(int column) const
{
    return QDateTime::fromString(text(column), Qt::ISODateWithMs);
}

void SqliteStatement::bindInteger(int index, qint64 value)
{
    if (!hasFailed())
        check(sqlite3_bind_int64(statement, index, value));
}

void SqliteStatement::bindReal(int index, double value)
{
    if (!hasFailed())
        check(sqlite3_bind_double(statement, index, value));
}

void SqliteStatement::bindText(int index, const QString &value)
{
    if (hasFailed())
        return;
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT has SQLite copy the bytes, since utf8 is gone when this method returns.
    check(sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::bindDate(int index, const QDateTime &value)
{
    // In UTC the stored texts sort in time order: 14:00 at +02:00 is written as 12:00:00.000Z.
    bindText(index, value.toUTC().toString(Qt::ISODateWithMs));
}

void SqliteStatement::bindBytes(int index, const QByteArray &value)
{
    if (!hasFailed())
        check(sqlite3_bind_blob64(statement, index, value.constData(), sqlite3_uint64(value.size()),
                                  SQLITE_TRANSIENT));
}

void SqliteStatement::check(int result)
{
    if (result == SQLITE_OK)
        return;
    // The connection keeps only its latest error, so it is read before any other call on db.
    failure = sqlite3_extended_errcode(db);
    qCWarning(lcPlatform, "SQLite failed in \"%s\": %s", sqlite3_sql(statement), sqlite3_errmsg(db));
}
