#pragma once

#include "ServiceDatabase.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What this profile keeps to speak to leaderboard servers, in a private file
// of the profile folder: the device key it made once (the server knows a
// player's device by it) and the token of each player's latest sign-in with
// each server. Neither ever goes to the log.
class ServerSignIns
{
public:
    explicit ServerSignIns(const QString &folder,
                           std::chrono::milliseconds busyTimeout = ServiceDatabase::defaultBusyTimeout);

    static QString fileName();

    // Made on first use from 256 random bits, and kept; none when it could
    // not be kept, as a key the next run would not have is of no use.
    std::optional<QString> deviceKey();

    std::optional<QByteArray> token(const QString &server, const QString &playerId) const;
    bool setToken(const QString &server, const QString &playerId, const QByteArray &token);
    // Forgets the player's token only if it is still that one: another game
    // on the profile may have kept a newer one meanwhile.
    bool forgetToken(const QString &server, const QString &playerId, const QByteArray &token);

private:
    ServiceDatabase database;
};
