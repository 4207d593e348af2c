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

    // Quietly, as a lost connection is: the client notices when it next calls.
    void setReachable(bool reachable);
    bool isReachable() const override { return reachable; }
    // Its reachability is only ever what setReachable made it.
    void lookAgain() override {}
    // It keeps the reports of whatever player they are given for, as it
    // always did, so no remembered player has to sign in again.
    bool knowsSignIn(const QString &) const override { return true; }

    void authenticate(const QString &displayName, bool isUnderage, const QImage &photo,
                      const QString &groupCode, Answer<LeaderboardPlayer> answer) override;
    void joinGroup(const QString &playerId, const QString &joinCode, Answer<QString> answer) override;
    void createGroup(const QString &playerId, Answer<QString> answer) override;
    void submitScore(const LeaderboardScore &score, Done done) override;
    void submitAchievement(const LeaderboardAchievement &achievement, Done done) override;
    void resetAchievements(const QString &playerId, Done done) override;
    void loadChallenges(const QString &playerId, Answer<QList<LeaderboardChallenge>> answer) override;
    void challengePlayer(const QString &playerId, const QString &displayName, const QString &leaderboardId,
                         qint64 score, const QString &message, Done done) override;
    void loadBoard(const BoardRequest &request, const QString &playerId,
                   Answer<QList<LeaderboardEntry>> answer) override;
    void loadAchievements(const QString &playerId, Answer<QList<LeaderboardAchievement>> answer) override;
    void loadPhoto(const QString &playerId, Answer<QImage> answer) override;

    // Every score the player submitted, in the order they arrived.
    QList<LeaderboardScore> submittedScores(const QString &playerId) const;

private:
    // The work of each call, done at once; the calls hand its outcome on later.
    LeaderboardResult<LeaderboardPlayer> signInNow(const QString &displayName, bool isUnderage,
                                                   const QImage &photo, const QString &groupCode);
    std::optional<LeaderboardError> storeScore(const LeaderboardScore &score);
    std::optional<LeaderboardError> storeAchievement(const LeaderboardAchievement &achievement);
    std::optional<LeaderboardError> clearAchievements(const QString &playerId);
    LeaderboardResult<QList<LeaderboardChallenge>> readChallenges(const QString &playerId) const;
    std::optional<LeaderboardError> storeChallenge(const QString &playerId, const QString &displayName,
                                                   const QString &leaderboardId, qint64 score,
                                                   const QString &message);
    LeaderboardResult<QList<LeaderboardEntry>> readBoard(const BoardRequest &request, const QString &playerId) const;
    LeaderboardResult<QList<LeaderboardAchievement>> readAchievements(const QString &playerId) const;
    LeaderboardResult<QImage> readPhoto(const QString &playerId) const;
    template <typename T>
    void answerLater(Answer<T> answer, LeaderboardResult<T> result);
    void doneLater(Done done, std::optional<LeaderboardError> error);

    std::optional<LeaderboardPlayer> findPlayer(const QString &displayName) const;
    std::optional<LeaderboardError> written(bool succeeded, const char *what) const;
    static LeaderboardError noGroups();

    ServiceDatabase database;
    bool reachable = true;
};
