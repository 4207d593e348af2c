#pragma once

#include <QString>

// A player known to the leaderboard service: who scores and achievements belong to.
struct LeaderboardPlayer
{
    QString playerId;
    QString displayName;
    bool isUnderage = false;

    friend bool operator==(const LeaderboardPlayer &, const LeaderboardPlayer &) = default;
};
