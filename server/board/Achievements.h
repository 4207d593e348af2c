#pragma once

#include "Clock.h"
#include "Refusal.h"
#include "StorageRecords.h"

#include <QList>

class LeaderboardStorage;

// How far each player has come towards each achievement: the highest
// percent they ever reported, until they reset them all.
class Achievements
{
public:
    Achievements(LeaderboardStorage &storage, Clock clock);

    // The value is the percent kept, which a lower report does not lower.
    Outcome<double> report(const PlayerRecord &player, const QString &achievementId, double percent);
    Outcome<QList<AchievementRecord>> of(const PlayerRecord &player);
    Outcome<QList<AchievementRecord>> reset(const PlayerRecord &player);

private:
    LeaderboardStorage &storage;
    Clock clock;
};
