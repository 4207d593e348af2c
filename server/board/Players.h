#pragma once

#include "Clock.h"
#include "Refusal.h"
#include "StorageRecords.h"

class LeaderboardStorage;

// Who plays: signing in by display name from one device, finding a player by
// the token they were given, and the operator's hiding of a player.
class Players
{
public:
    struct SignIn
    {
        QString displayName;
        bool isUnderage = false;
        // Hashes only: the key the device keeps and the token issued now.
        QByteArray deviceKeyHash;
        QByteArray tokenHash;
        // A square PNG, or empty to keep the photo the player had.
        QByteArray photoPng;
        // As typed; empty for none.
        QString joinCode;
    };

    struct SignedIn
    {
        PlayerRecord player;
        bool isNew = false;
    };

    Players(LeaderboardStorage &storage, Clock clock);

    // A name signs in the player who took it, from the device that took it;
    // from any other device it is refused as taken.
    Outcome<SignedIn> signIn(const SignIn &request);
    Outcome<PlayerRecord> withToken(const QByteArray &tokenHash);
    // Takes the player off every board, or puts them back; their records stay.
    Outcome<PlayerRecord> setHidden(const QString &displayName, bool hidden);
    // The player's photo as PNG.
    Outcome<QByteArray> photo(const QString &playerId);

private:
    LeaderboardStorage &storage;
    Clock clock;
};
