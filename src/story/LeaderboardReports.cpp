#include "LeaderboardReports.h"

#include "GameCenterIds.h"
#include "LeaderboardClient.h"

LeaderboardReports::LeaderboardReports(LeaderboardClient &leaderboard)
    : leaderboard(leaderboard)
{
}

void LeaderboardReports::reportScore(qint32 score)
{
    leaderboard.reportScore(score, GameCenterIds::highScoresLeaderboard, 1);
}

void LeaderboardReports::reportAchievements()
{
    const QString *achievement = completed == 20 ? &GameCenterIds::twentyStoriesAchievement
        : completed == 10                        ? &GameCenterIds::tenStoriesAchievement
        : completed == 5                         ? &GameCenterIds::fiveStoriesAchievement
                                                 : nullptr;
    if (achievement)
        leaderboard.reportAchievement(*achievement, 100.0, true);
}
