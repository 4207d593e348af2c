#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

struct pg_result;

// What one statement returned: its rows, in PostgreSQL's text form, read
// column by column; or that it failed, with the reason. Owns the result.
class PostgresResult
{
public:
    // A failure that never reached the server.
    explicit PostgresResult(QString failure);
    // The result libpq handed over (null when it had none to give).
    PostgresResult(pg_result *result, QString failure);

    bool isOk() const { return ok; }
    QString errorMessage() const { return failure; }
    // The five-character SQLSTATE of a failure the server reported.
    QByteArray errorState() const;
    // "INSERT 0 1", "COMMIT", …
    QByteArray commandStatus() const;

    int rowCount() const;
    bool isNull(int row, int column) const;
    QString text(int row, int column) const;
    qint64 integer(int row, int column) const;
    double real(int row, int column) const;
    bool truth(int row, int column) const;
    // A bytea.
    QByteArray bytes(int row, int column) const;
    // A timestamptz, in UTC; null when the value is.
    QDateTime dateTime(int row, int column) const;

private:
    QByteArray raw(int row, int column) const;

    struct Clear
    {
        void operator()(pg_result *result) const;
    };
    std::unique_ptr<pg_result, Clear> result;
    bool ok = false;
    QString failure;
};
