#pragma once

#include "LeaderboardAchievement.h"
#include "LeaderboardChallenge.h"
#include "LeaderboardEntry.h"
#include "LeaderboardPlayer.h"
#include "LeaderboardResult.h"
#include "LeaderboardScore.h"

#include <QImage>
#include <QList>

#include <optional>

// The far side of the leaderboard client: where players sign in and where
// scores and achievements end up. Calls answer at once; every call made while
// the service cannot be reached fails with LeaderboardError::offline().
class LeaderboardService
{
public:
    virtual ~LeaderboardService() = default;

    virtual bool isReachable() const = 0;

    // The same display name always signs in the same player. A photo, when
    // given, becomes the player's; without one they keep the photo they had.
    virtual LeaderboardResult<LeaderboardPlayer> authenticate(const QString &displayName,
                                                              bool isUnderage,
                                                              const QImage &photo = {}) = 0;

    virtual std::optional<LeaderboardError> submitScore(const LeaderboardScore &score) = 0;
    // The service keeps the highest percent a player ever reported.
    virtual std::optional<LeaderboardError> submitAchievement(const LeaderboardAchievement &achievement) = 0;
    virtual std::optional<LeaderboardError> resetAchievements(const QString &playerId) = 0;

    virtual LeaderboardResult<QList<LeaderboardChallenge>> loadChallenges(const QString &playerId) = 0;
    // Each player's best score on the leaderboard, best first.
    virtual LeaderboardResult<QList<LeaderboardEntry>> loadEntries(const QString &leaderboardId) = 0;
    virtual LeaderboardResult<QList<LeaderboardAchievement>> loadAchievements(const QString &playerId) = 0;
    // The photo the player chose, or one made for them when they chose none.
    virtual LeaderboardResult<QImage> loadPhoto(const QString &playerId) = 0;
};
