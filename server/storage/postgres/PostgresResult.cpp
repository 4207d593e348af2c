#include "PostgresResult.h"

#include <libpq-fe.h>

#include <QTimeZone>

#include <cctype>

void PostgresResult::Clear::operator()(pg_result *result) const
{
    PQclear(result);
}

PostgresResult::PostgresResult(QString failure)
    : failure(std::move(failure))
{
}

PostgresResult::PostgresResult(pg_result *handed, QString connectionFailure)
    : result(handed)
{
    const ExecStatusType status = handed ? PQresultStatus(handed) : PGRES_FATAL_ERROR;
    ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (ok)
        return;
    // The primary message only: the detail may quote the values of a row,
    // and those may be hashes of secrets.
    const char *primary = handed ? PQresultErrorField(handed, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    failure = primary ? QString::fromUtf8(primary) : connectionFailure.trimmed();
}

QByteArray PostgresResult::errorState() const
{
    const char *state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    return state ? QByteArray(state) : QByteArray();
}

QByteArray PostgresResult::commandStatus() const
{
    return result ? QByteArray(PQcmdStatus(result.get())) : QByteArray();
}

int PostgresResult::rowCount() const
{
    return ok && result ? PQntuples(result.get()) : 0;
}

bool PostgresResult::isNull(int row, int column) const
{
    return PQgetisnull(result.get(), row, column) != 0;
}

QByteArray PostgresResult::raw(int row, int column) const
{
    return QByteArray::fromRawData(PQgetvalue(result.get(), row, column), PQgetlength(result.get(), row, column));
}

QString PostgresResult::text(int row, int column) const
{
    return QString::fromUtf8(raw(row, column));
}

qint64 PostgresResult::integer(int row, int column) const
{
    return raw(row, column).toLongLong();
}

double PostgresResult::real(int row, int column) const
{
    return raw(row, column).toDouble();
}

bool PostgresResult::truth(int row, int column) const
{
    return raw(row, column) == "t";
}

QByteArray PostgresResult::bytes(int row, int column) const
{
    // bytea's text form is "\x" and two hex digits a byte.
    const QByteArray hex = raw(row, column);
    return QByteArray::fromHex(hex.mid(2));
}

QDateTime PostgresResult::dateTime(int row, int column) const
{
    if (isNull(row, column))
        return {};
    // The session's DateStyle is ISO and its time zone UTC:
    // "2024-05-01 12:30:05.123456+00", the fraction only when there is one.
    const QByteArray value = raw(row, column);
    const QDate date = QDate::fromString(QString::fromLatin1(value.left(10)), Qt::ISODate);
    QTime time = QTime::fromString(QString::fromLatin1(value.mid(11, 8)), Qt::ISODate);
    if (value.size() > 20 && value.at(19) == '.') {
        // Trailing zeros are left out: ".1" is 100 ms.
        qsizetype digits = 0;
        while (20 + digits < value.size() && std::isdigit(static_cast<unsigned char>(value.at(20 + digits))))
            ++digits;
        time = time.addMSecs(value.mid(20, qMin(digits, qsizetype(3))).leftJustified(3, '0').toInt());
    }
    return QDateTime(date, time, QTimeZone::utc());
}
