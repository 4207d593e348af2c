#include "PushInstallation.h"

#include <QUuid>

PushInstallation PushInstallation::fresh()
{
    PushInstallation installation;
    installation.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return installation;
}

std::optional<PushInstallation> PushInstallation::fromJson(const QJsonObject &object)
{
    const QJsonValue id = object.value(QLatin1String("installationId"));
    const QJsonValue token = object.value(QLatin1String("deviceToken"));
    const QJsonValue badge = object.value(QLatin1String("badge"));
    if (!id.isString() || id.toString().isEmpty() || !(token.isString() || token.isUndefined())
        || !(badge.isDouble() || badge.isUndefined()))
        return std::nullopt;
    const QByteArray tokenHex = token.toString().toLatin1();
    const QByteArray tokenBytes = QByteArray::fromHex(tokenHex);
    if (tokenBytes.toHex() != tokenHex.toLower())
        return std::nullopt;
    PushInstallation installation;
    installation.id = id.toString();
    installation.token = tokenBytes;
    installation.badgeCount = badge.toInt();
    return installation;
}

QJsonObject PushInstallation::toJson() const
{
    return {
        {QStringLiteral("installationId"), id},
        {QStringLiteral("deviceToken"), QString::fromLatin1(token.toHex())},
        {QStringLiteral("badge"), badgeCount},
    };
}
