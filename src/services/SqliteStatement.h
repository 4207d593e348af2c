#pragma once

#include <QDateTime>
#include <QString>

#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement: bind, step through the rows, read columns.
// A statement that failed to prepare fails every step, so callers check once.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3 *db, const char *sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Binds the values to the parameters ?1, ?2, ... in order.
    template <typename... Values>
    SqliteStatement &bind(const Values &...values)
    {
        int index = 0;
        (bindAt(++index, values), ...);
        return *this;
    }

    // Steps to the next row; false when there is none or the step failed.
    bool next();
    // Runs a statement that yields no rows; false when it failed.
    bool run();
    bool hasFailed() const { return failed; }

    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    // Dates are kept as UTC ISO 8601 text with milliseconds.
    QDateTime date(int column) const;

private:
    template <typename Value>
    void bindAt(int index, const Value &value)
    {
        if constexpr (std::is_integral_v<Value>)
            bindInteger(index, static_cast<qint64>(value));
        else if constexpr (std::is_floating_point_v<Value>)
            bindReal(index, static_cast<double>(value));
        else if constexpr (std::is_same_v<Value, QDateTime>)
            bindDate(index, value);
        else
            bindText(index, QString(value));
    }
    void bindInteger(int index, qint64 value);
    void bindReal(int index, double value);
    void bindText(int index, const QString &value);
    void bindDate(int index, const QDateTime &value);
    void check(int result);

    sqlite3 *db;
    sqlite3_stmt *statement = nullptr;
    bool failed = false;
};
