#pragma once

#include <QString>

// Why a leaderboard operation did not happen. The domain is a whole sentence
// the player can be shown; the message is the detail for the log.
struct LeaderboardError
{
    QString domain;
    QString message;

    static QString unavailableDomain();
    static QString offlineDomain();
    static QString noGroupDomain();

    // The service cannot be reached.
    static LeaderboardError offline();
    // The service is there but would not, or could not, do it.
    static LeaderboardError unavailable(const QString &message);
    // A board of the player's group was asked for while they are in none.
    static LeaderboardError noGroup();

    friend bool operator==(const LeaderboardError &, const LeaderboardError &) = default;
};
