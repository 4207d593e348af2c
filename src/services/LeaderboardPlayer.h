#pragma once

#include <QString>

// A player known to the leaderboard service: who scores and achievements belong to.
struct LeaderboardPlayer
{
    QString playerId;
    QString displayName;
    bool isUnderage = false;
    // The join code of the player's group; empty when they are in none.
    QString groupCode;

    friend bool operator==(const LeaderboardPlayer &, const LeaderboardPlayer &) = default;
};
