/*
 * Carries one statement from preparation to finalizing, with a failure flag that is never cleared.
 * Once preparing, binding or stepping fails, later binds and steps are skipped, so one check of
 * run() or hasFailed() covers the whole sequence. Values are bound before the first step, and
 * columns are read after next() returns true.
 */
#include "SqliteStatement.h"

#include "ServicesLog.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql)
    : db(db)
{
    check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement);
}

bool SqliteStatement::next()
{
    if (failed)
        return false;
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW)
        return true;
    // Running out of rows is no failure: hasFailed() tells an empty result from a broken one.
    if (result != SQLITE_DONE)
        check(result);
    return false;
}

bool SqliteStatement::run()
{
    while (next()) {
    }
    return !failed;
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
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
    // Fetched before the byte count, because this call may convert the column to UTF-8 and the
    // count must match that form.
    const auto *characters = sqlite3_column_text(statement, column);
    return QString::fromUtf8(reinterpret_cast<const char *>(characters),
                             sqlite3_column_bytes(statement, column));
}

void SqliteStatement::bindInteger(int index, qint64 value)
{
    if (!failed)
        check(sqlite3_bind_int64(statement, index, value));
}

void SqliteStatement::bindReal(int index, double value)
{
    if (!failed)
        check(sqlite3_bind_double(statement, index, value));
}

void SqliteStatement::bindText(int index, const QString &value)
{
    if (!failed) {
        const QByteArray utf8 = value.toUtf8();
        // SQLite makes its own copy, since utf8 is gone when this block ends.
        check(sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()),
                                SQLITE_TRANSIENT));
    }
}

void SqliteStatement::check(int result)
{
    if (result == SQLITE_OK)
        return;
    failed = true;
    qCWarning(lcServices, "SQLite statement failed: %s", sqlite3_errmsg(db));
}

void SqliteStatement::bindDate(int index, const QDateTime &value)
{
    // A time of 12:30 at +02:00 is stored as 10:30:00.000Z, so times from different zones compare
    // correctly as text.
    bindText(index, value.toUTC().toString(Qt::ISODateWithMs));
}

QDateTime SqliteStatement::date(int column) const
{
    return QDateTime::fromString(text(column), Qt::ISODateWithMs);
}
