#pragma once

#include "JsonRecordFile.h"
#include "PushChannel.h"

#include <QByteArray>
#include <QObject>
#include <QVariantMap>

#include <functional>

class PushBackend;

// The desktop's stand-in for the phone's notification service: it issues
// this installation's device token (made once, kept in the profile), brings
// payloads sent to this profile to the game, and keeps the badge the way
// the backend sets it from a payload.
class NotificationSystem : public QObject
{
    Q_OBJECT
public:
    enum Type { Badge = 1, Sound = 2, Alert = 4 };
    using TokenHandler = std::function<void(const QByteArray &deviceToken)>;
    using PayloadHandler = std::function<void(const QVariantMap &payload)>;

    NotificationSystem(const QString &profileDirectory, PushBackend &backend, QObject *parent = nullptr);

    static QString fileNameInProfile();

    // Hands the installation's device token to didRegister once the caller is
    // back in the event loop, as the phone reports it later.
    void registerForRemoteNotificationTypes(int types, TokenHandler didRegister);
    // Brings every payload sent to this profile to didReceive, on this
    // thread; false when none can arrive (another game has the profile).
    bool listen(PayloadHandler didReceive);
    // A payload on its way to the game: its "aps" "badge" number, when it has
    // one, becomes the installation's badge.
    void noteArrival(const QVariantMap &payload);

private:
    QByteArray deviceToken();

    QString profileDirectory;
    JsonRecordFile tokenFile;
    PushBackend &backend;
    PushChannel channel;
};
