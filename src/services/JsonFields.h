#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The fields of one JSON object from the leaderboard server, each read as
// the type it must have. The first field that is missing or of another type
// is noted, and every read after a wrong one still gives a harmless value, so
// a caller reads all it needs and then asks whether it was all there.
class JsonFields
{
public:
    explicit JsonFields(const QJsonObject &object);

    QString text(const char *key);
    // An empty text for null as for a missing field.
    QString textOrNull(const char *key);
    qint64 integer(const char *key);
    double number(const char *key);
    bool boolean(const char *key);
    QDateTime time(const char *key);
    // A null time for null.
    QDateTime timeOrNull(const char *key);
    QJsonArray array(const char *key);
    QJsonObject object(const char *key);

    bool isWhole() const { return wrong.isEmpty(); }
    // The first field that was missing or of another type.
    QString wrongField() const { return wrong; }

private:
    QJsonValue field(const char *key, QJsonValue::Type type, bool nullable);

    QJsonObject fields;
    QString wrong;
};
