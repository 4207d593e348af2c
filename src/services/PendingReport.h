#pragma once

#include "LeaderboardAchievement.h"
#include "LeaderboardScore.h"

#include <variant>

// A report the service has not accepted yet, numbered in the order it was made.
struct PendingReport
{
    qint64 sequence = 0;
    std::variant<LeaderboardScore, LeaderboardAchievement> item;
};
