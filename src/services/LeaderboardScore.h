#pragma once

#include <QDateTime>
#include <QString>

// One score a player reported to one leaderboard.
struct LeaderboardScore
{
    QString leaderboardId;
    qint64 value = 0;
    QString playerId;
    QDateTime date;

    friend bool operator==(const LeaderboardScore &, const LeaderboardScore &) = default;
};
