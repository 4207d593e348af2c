#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement: bind, step through the rows, read columns.
// A statement that failed to prepare fails every step, so callers check once.
// Each failure is logged with the statement it happened in.
class SqliteStatement
{
public:
    SqliteStatement() = default;
    // A persistent statement is one the caller keeps and runs many times.
    SqliteStatement(sqlite3 *db, const char *sql, bool persistent = false);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool isPrepared() const { return statement != nullptr; }

    // Binds the values to the parameters ?1, ?2, ... in order.
    template <typename... Values>
    SqliteStatement &bind(const Values &...values)
    {
        int index = 0;
        (bindAt(++index, values), ...);
        return *this;
    }

    template <typename Value>
    void bindAt(int index, const Value &value)
    {
        if constexpr (std::is_integral_v<Value>)
            bindInteger(index, static_cast<qint64>(value));
        else if constexpr (std::is_floating_point_v<Value>)
            bindReal(index, static_cast<double>(value));
        else if constexpr (std::is_same_v<Value, QDateTime>)
            bindDate(index, value);
        else if constexpr (std::is_same_v<Value, QByteArray>)
            bindBytes(index, value);
        else
            bindText(index, QString(value));
    }

    // Steps to the next row; false when there is none or the step failed.
    bool next();
    // Runs the statement to its end and makes it ready to run again; false
    // when it failed.
    bool run();
    // Makes the statement ready to run again, its bindings cleared.
    void reset();

    bool hasFailed() const { return !statement || failure != 0; }
    // The extended result code of the last failure, 0 when there was none.
    int failureCode() const { return failure; }

    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QByteArray bytes(int column) const;
    // Dates are kept as UTC ISO 8601 text with milliseconds.
    QDateTime date(int column) const;

private:
    void bindInteger(int index, qint64 value);
    void bindReal(int index, double value);
    void bindText(int index, const QString &value);
    void bindDate(int index, const QDateTime &value);
    void bindBytes(int index, const QByteArray &value);
    void check(int result);

    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    int failure = 0;
};
