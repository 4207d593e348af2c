/*
 * Reads typed fields from a JSON object and remembers the first thing wrong. After a problem each
 * getter returns an empty text, false or 0 instead of stopping, so a caller can read its fields in
 * a row and look for a problem once. The getters go through field(), and integer() builds on
 * number().
 */
#include "JsonBody.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace {

// Integers beyond 2^53 cannot be told apart from their neighbours once
// JSON has made them doubles.
constexpr double largestExactInteger = 9007199254740992.0;

} // namespace

JsonBody::JsonBody(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("The body is not JSON: %1 at offset %2.").arg(error.errorString()).arg(error.offset));
    else if (!document.isObject())
        fail(QStringLiteral("The body must be a JSON object."));
    else
        object = document.object();
}

// An absent field comes back undefined, which the getters turn into their default without a type
// error. A JSON null is not undefined, so even an optional field is refused when it is null.
QJsonValue JsonBody::field(const char *name, Need need)
{
    // Once something has failed, this returns null, not undefined: the getter goes on to its type
    // check and calls fail() again, which keeps the earlier problem.
    if (!firstProblem.isEmpty())
        return {};
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined() && need == Need::Required)
        fail(QStringLiteral("\"%1\" is missing.").arg(QLatin1String(name)));
    return value;
}

QString JsonBody::text(const char *name, Need need)
{
    const QJsonValue value = field(name, need);
    if (value.isUndefined())
        return {};
    if (!value.isString())
        fail(QStringLiteral("\"%1\" must be a string.").arg(QLatin1String(name)));
    return value.toString();
}

bool JsonBody::flag(const char *name, Need need)
{
    const QJsonValue value = field(name, need);
    if (value.isUndefined())
        return false;
    if (!value.isBool())
        fail(QStringLiteral("\"%1\" must be true or false.").arg(QLatin1String(name)));
    return value.toBool();
}

double JsonBody::number(const char *name)
{
    const QJsonValue value = field(name, Need::Required);
    if (value.isUndefined())
        return 0.0;
    if (!value.isDouble())
        fail(QStringLiteral("\"%1\" must be a number.").arg(QLatin1String(name)));
    return value.toDouble();
}

qint64 JsonBody::integer(const char *name)
{
    const double value = number(name);
    // 3.0 passes as 3, and 2.5 fails because it truncates to 2. The size is checked before the
    // cast, which is undefined for a double that qint64 cannot hold. After a problem in number()
    // the value is 0 and passes through.
    if (std::trunc(value) != value || std::fabs(value) > largestExactInteger) {
        fail(QStringLiteral("\"%1\" must be a whole number.").arg(QLatin1String(name)));
        return 0;
    }
    return qint64(value);
}

void JsonBody::fail(const QString &problem)
{
    // Later problems are often only consequences: a body that is not JSON has no fields either,
    // and the parse error is the one worth telling.
    if (firstProblem.isEmpty())
        firstProblem = problem;
}
