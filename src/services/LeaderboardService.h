#pragma once

#include "LeaderboardAchievement.h"
#include "LeaderboardBoardRequest.h"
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
    // A group code, when given, puts the player in that group.
    virtual LeaderboardResult<LeaderboardPlayer> authenticate(const QString &displayName,
                                                              bool isUnderage, const QImage &photo,
                                                              const QString &groupCode) = 0;
    // Puts the player in the group with that code, out of any other; answers
    // the group's code as the service writes it.
    virtual LeaderboardResult<QString> joinGroup(const QString &playerId, const QString &joinCode) = 0;

    virtual std::optional<LeaderboardError> submitScore(const LeaderboardScore &score) = 0;
    // The service keeps the highest percent a player ever reported.
    virtual std::optional<LeaderboardError> submitAchievement(const LeaderboardAchievement &achievement) = 0;
    virtual std::optional<LeaderboardError> resetAchievements(const QString &playerId) = 0;

    // The challenges the player received, newest first.
    virtual LeaderboardResult<QList<LeaderboardChallenge>> loadChallenges(const QString &playerId) = 0;
    // The player challenges whoever has the display name to beat score on the leaderboard.
    virtual std::optional<LeaderboardError> challengePlayer(const QString &playerId,
                                                            const QString &displayName,
                                                            const QString &leaderboardId, qint64 score,
                                                            const QString &message) = 0;
    // A page of each player's best score on the leaderboard in the period,
    // best first, with ranks; the player's own line is marked.
    virtual LeaderboardResult<QList<LeaderboardEntry>> loadBoard(const BoardRequest &request,
                                                                 const QString &playerId) = 0;
    virtual LeaderboardResult<QList<LeaderboardAchievement>> loadAchievements(const QString &playerId) = 0;
    // The photo the player chose, or one made for them when they chose none.
    virtual LeaderboardResult<QImage> loadPhoto(const QString &playerId) = 0;
};
