/*
 * Reads JSON fields by key, each with the type it must have. The readers go through one lookup,
 * field, which answers a misfit with a null value, so the conversions give zero, false or
 * something empty. The first misfit's key stays in wrong; integers and times also check the value
 * itself.
 */
#include "JsonFields.h"

#include <cmath>

JsonFields::JsonFields(const QJsonObject &object)
    : fields(object)
{
}

QJsonValue JsonFields::field(const char *key, QJsonValue::Type type, bool nullable)
{
    const QJsonValue value = fields.value(QLatin1String(key));
    if (value.type() == type || (nullable && (value.isNull() || value.isUndefined())))
        return value;
    if (wrong.isEmpty())
        wrong = QLatin1String(key);
    return {};
}

QString JsonFields::text(const char *key)
{
    return field(key, QJsonValue::String, false).toString();
}

QString JsonFields::textOrNull(const char *key)
{
    return field(key, QJsonValue::String, true).toString();
}

qint64 JsonFields::integer(const char *key)
{
    const double value = field(key, QJsonValue::Double, false).toDouble();
    // Whole numbers a double holds exactly, as the server only ever sends.
    constexpr double exact = 9007199254740992.0;
    // 2.5 or 1e300 is noted as wrong and reads as 0. A missing field arrives here as 0.0 and
    // passes, since field has noted it already.
    if (std::floor(value) == value && std::abs(value) <= exact)
        return qint64(value);
    if (wrong.isEmpty())
        wrong = QLatin1String(key);
    return 0;
}

double JsonFields::number(const char *key)
{
    return field(key, QJsonValue::Double, false).toDouble();
}

bool JsonFields::boolean(const char *key)
{
    return field(key, QJsonValue::Bool, false).toBool();
}

QDateTime JsonFields::time(const char *key)
{
    const QDateTime when = QDateTime::fromString(text(key), Qt::ISODateWithMs);
    if (!when.isValid() && wrong.isEmpty())
        wrong = QLatin1String(key);
    return when;
}

QDateTime JsonFields::timeOrNull(const char *key)
{
    const QString written = textOrNull(key);
    // A written empty text counts as null too. A field of another type also ends here, already
    // noted by field.
    if (written.isEmpty())
        return {};
    const QDateTime when = QDateTime::fromString(written, Qt::ISODateWithMs);
    if (!when.isValid() && wrong.isEmpty())
        wrong = QLatin1String(key);
    return when;
}

QJsonArray JsonFields::array(const char *key)
{
    return field(key, QJsonValue::Array, false).toArray();
}

QJsonObject JsonFields::object(const char *key)
{
    return field(key, QJsonValue::Object, false).toObject();
}
