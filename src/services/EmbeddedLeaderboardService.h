#pragma once

#include "LeaderboardService.h"
#include "ServiceDatabase.h"

// The leaderboard service for a game played alone: it runs inside the game
// and keeps the scores, achievements and challenges of the players who sign
// in on this profile in its own file in the profile folder. It knows no
// groups. It can be taken offline, to play without a connection.
class EmbeddedLeaderboardService : public LeaderboardService
{
public:
    explicit EmbeddedLeaderboardService(
        const QString &folder, std::chrono::milliseconds busyTimeout = ServiceDatabase::defaultBusyTimeout);

    static QString fileName();
    // The side of the square photo kept for each player, in pixels.
    static constexpr int photoSize = 256;

    void setReachable(bool reachable);
    bool isReachable() const override { return reachable; }

    LeaderboardResult<LeaderboardPlayer> authenticate(const QString &displayName, bool isUnderage,
                                                      const QImage &photo, const QString &groupCode) override;
    LeaderboardResult<QString> joinGroup(const QString &playerId, const QString &joinCode) override;
    std::optional<LeaderboardError> submitScore(const LeaderboardScore &score) override;
    std::optional<LeaderboardError> submitAchievement(const LeaderboardAchievement &achievement) override;
    std::optional<LeaderboardError> resetAchievements(const QString &playerId) override;
    LeaderboardResult<QList<LeaderboardChallenge>> loadChallenges(const QString &playerId) override;
    std::optional<LeaderboardError> challengePlayer(const QString &playerId, const QString &displayName,
                                                    const QString &leaderboardId, qint64 score,
                                                    const QString &message) override;
    LeaderboardResult<QList<LeaderboardEntry>> loadBoard(const BoardRequest &request,
                                                         const QString &playerId) override;
    LeaderboardResult<QList<LeaderboardAchievement>> loadAchievements(const QString &playerId) override;
    LeaderboardResult<QImage> loadPhoto(const QString &playerId) override;

    // Every score the player submitted, in the order they arrived.
    QList<LeaderboardScore> submittedScores(const QString &playerId) const;

private:
    std::optional<LeaderboardPlayer> findPlayer(const QString &displayName) const;
    std::optional<LeaderboardError> written(bool succeeded, const char *what) const;
    static LeaderboardError noGroups();

    ServiceDatabase database;
    bool reachable = true;
};
