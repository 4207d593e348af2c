#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The values bound to a statement's $1, $2, …, each with its type, so that
// outside input only ever travels as a value and never as SQL. Bytes travel
// in binary; everything else in PostgreSQL's text form.
class PostgresParameters
{
public:
    PostgresParameters() = default;
    template <typename... Values>
    explicit PostgresParameters(const Values &...values)
    {
        (add(values), ...);
    }

    PostgresParameters &add(const QString &text);
    PostgresParameters &add(qint64 number);
    PostgresParameters &add(int number) { return add(qint64(number)); }
    PostgresParameters &add(double number);
    PostgresParameters &add(bool truth);
    PostgresParameters &add(const QByteArray &bytes);
    // A timestamptz; a null date is SQL's null.
    PostgresParameters &add(const QDateTime &at);
    // A text[].
    PostgresParameters &add(const QStringList &texts);

    int count() const { return int(values.size()); }
    // What libpq's calls take: one entry per parameter; a null value pointer
    // is SQL's null.
    const unsigned int *types() const { return typeIds.constData(); }
    const char *const *valuePointers() const;
    const int *lengths() const { return sizes.constData(); }
    const int *formats() const { return formatCodes.constData(); }

private:
    PostgresParameters &append(unsigned int type, const QByteArray &value, bool isBinary, bool isNull = false);

    QList<QByteArray> values;
    QList<bool> nulls;
    QList<unsigned int> typeIds;
    mutable QList<const char *> pointers;
    QList<int> sizes;
    QList<int> formatCodes;
};
