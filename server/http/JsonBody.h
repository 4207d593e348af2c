#pragma once

#include <QJsonObject>
#include <QString>

// A request's JSON object, read field by field. The first thing wrong with
// it (not JSON, not an object, a field missing or of the wrong type) is kept
// as the problem, and every later read answers a default.
class JsonBody
{
public:
    enum class Need {
        Required,
        Optional,
    };

    explicit JsonBody(const QByteArray &bytes);

    QString text(const char *field, Need need = Need::Required);
    bool flag(const char *field, Need need = Need::Required);
    double number(const char *field);
    // A JSON number with no fraction, within what a double holds exactly.
    qint64 integer(const char *field);

    // Empty while everything read was fine.
    QString problem() const { return firstProblem; }

private:
    QJsonValue field(const char *name, Need need);
    void fail(const QString &problem);

    QJsonObject object;
    QString firstProblem;
};
