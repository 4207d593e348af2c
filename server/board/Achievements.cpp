#include "Achievements.h"

#include "LeaderboardStorage.h"
#include "ReportedValues.h"

Achievements::Achievements(LeaderboardStorage &storage, Clock clock)
    : storage(storage)
    , clock(std::move(clock))
{
}

Outcome<double> Achievements::report(const PlayerRecord &player, const QString &achievementId, double percent)
{
    QString problem = ReportedValues::identifierProblem(achievementId);
    if (problem.isEmpty())
        problem = ReportedValues::percentProblem(percent);
    if (!problem.isEmpty())
        return Refusal::invalid("invalid_achievement", problem);
    const Stored<double> kept = storage.raiseAchievement(player.playerId, {achievementId, percent, clock()});
    if (!kept.isDone())
        return Refusal::unavailable();
    return kept.value;
}

Outcome<QList<AchievementRecord>> Achievements::of(const PlayerRecord &player)
{
    const Stored<QList<AchievementRecord>> achievements = storage.achievements(player.playerId);
    if (!achievements.isDone())
        return Refusal::unavailable();
    return achievements.value;
}

Outcome<QList<AchievementRecord>> Achievements::reset(const PlayerRecord &player)
{
    if (storage.resetAchievements(player.playerId) != StorageStatus::Done)
        return Refusal::unavailable();
    return of(player);
}
