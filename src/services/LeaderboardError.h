#pragma once

#include <QString>

// Why a leaderboard operation did not happen. The domain is a whole sentence
// the player can be shown; the message is the detail for the log.
struct LeaderboardError
{
    QString domain;
    QString message;
    // The service answered that it will never take what it was sent, so
    // sending it again is of no use.
    bool isFinal = false;

    static QString unavailableDomain();
    static QString offlineDomain();
    static QString noGroupDomain();

    // The service cannot be reached.
    static LeaderboardError offline();
    // The service is there but would not, or could not, do it.
    static LeaderboardError unavailable(const QString &message);
    // The service will never take it: a report refused so is not kept for later.
    static LeaderboardError refused(const QString &message);
    // A board of the player's group was asked for while they are in none.
    static LeaderboardError noGroup();

    friend bool operator==(const LeaderboardError &, const LeaderboardError &) = default;
};
