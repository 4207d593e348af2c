#pragma once

#include <QDateTime>
#include <QString>

// One line of a leaderboard as the service ranks it: a player's best score.
struct LeaderboardEntry
{
    int rank = 0;
    QString playerId;
    QString displayName;
    qint64 value = 0;
    QDateTime date;
    // The line of the player who asked for the board.
    bool isLocalPlayer = false;

    friend bool operator==(const LeaderboardEntry &, const LeaderboardEntry &) = default;
};
