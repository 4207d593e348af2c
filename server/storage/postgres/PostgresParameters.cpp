#include "PostgresParameters.h"

namespace {

// PostgreSQL's fixed type ids (pg_type.oid), the same on every server.
constexpr unsigned int boolType = 16;
constexpr unsigned int byteaType = 17;
constexpr unsigned int int8Type = 20;
constexpr unsigned int textType = 25;
constexpr unsigned int float8Type = 701;
constexpr unsigned int textArrayType = 1009;
constexpr unsigned int timestamptzType = 1184;

// One element of an array literal, quoted so that no character of it can
// end the element or the array.
QByteArray arrayElement(const QString &text)
{
    QByteArray element = text.toUtf8();
    element.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + element + '"';
}

} // namespace

PostgresParameters &PostgresParameters::add(const QString &text)
{
    // A null QString is Qt's empty text, as SQLite's engine binds it too.
    return append(textType, text.toUtf8(), false);
}

PostgresParameters &PostgresParameters::add(qint64 number)
{
    return append(int8Type, QByteArray::number(number), false);
}

PostgresParameters &PostgresParameters::add(double number)
{
    // 17 significant digits bring every double back exactly.
    return append(float8Type, QByteArray::number(number, 'g', 17), false);
}

PostgresParameters &PostgresParameters::add(bool truth)
{
    return append(boolType, truth ? "t" : "f", false);
}

PostgresParameters &PostgresParameters::add(const QByteArray &bytes)
{
    return append(byteaType, bytes, true, bytes.isNull());
}

PostgresParameters &PostgresParameters::add(const QDateTime &at)
{
    return append(timestamptzType, at.toUTC().toString(Qt::ISODateWithMs).toLatin1(), false, !at.isValid());
}

PostgresParameters &PostgresParameters::add(const QStringList &texts)
{
    QByteArrayList elements;
    for (const QString &text : texts)
        elements.append(arrayElement(text));
    return append(textArrayType, '{' + elements.join(',') + '}', false);
}

PostgresParameters &PostgresParameters::append(unsigned int type, const QByteArray &value, bool isBinary,
                                               bool isNull)
{
    values.append(value);
    nulls.append(isNull);
    typeIds.append(type);
    sizes.append(int(value.size()));
    formatCodes.append(isBinary ? 1 : 0);
    return *this;
}

const char *const *PostgresParameters::valuePointers() const
{
    // Taken from this object's own values whenever asked: a copy, or an
    // append, may have moved them.
    pointers.clear();
    for (qsizetype i = 0; i < values.size(); ++i)
        pointers.append(nulls.at(i) ? nullptr : values.at(i).constData());
    return pointers.constData();
}
