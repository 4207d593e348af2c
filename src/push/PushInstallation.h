#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// This installation's record with the push backend: who it is, where its
// notifications go and the number on the game's badge.
class PushInstallation
{
public:
    // A record for a new installation, with an id of its own.
    static PushInstallation fresh();
    // None when the object is not a record (no id, or values of the wrong kind).
    static std::optional<PushInstallation> fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    QString installationId() const { return id; }
    // The token as the system issued it, raw bytes.
    QByteArray deviceToken() const { return token; }
    void setDeviceTokenFromData(const QByteArray &deviceToken) { token = deviceToken; }
    int badge() const { return badgeCount; }
    void setBadge(int badge) { badgeCount = badge; }

private:
    QString id;
    QByteArray token;
    int badgeCount = 0;
};
