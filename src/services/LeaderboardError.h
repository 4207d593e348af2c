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

    // The service cannot be reached.
    static LeaderboardError offline();
    // The service is there but would not, or could not, do it.
    static LeaderboardError unavailable(const QString &message);

    friend bool operator==(const LeaderboardError &, const LeaderboardError &) = default;
};
