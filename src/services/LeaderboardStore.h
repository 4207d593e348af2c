#pragma once

#include "LeaderboardAchievement.h"
#include "LeaderboardPlayer.h"
#include "LeaderboardScore.h"
#include "PendingReport.h"
#include "ServiceDatabase.h"

#include <QList>

#include <optional>

// The leaderboard client's own durable record, in its file in the profile
// folder: who is signed in, each player's best scores and achievement percents,
// and the reports the service has not accepted yet. Reports made while nobody
// is signed in are kept under guestPlayerId() until a player signs in.
class LeaderboardStore
{
public:
    explicit LeaderboardStore(const QString &path,
                              std::chrono::milliseconds busyTimeout = ServiceDatabase::defaultBusyTimeout);

    static QString guestPlayerId() { return {}; }

    // Which way a score beats the best: order 1 wants it smaller, any other
    // order greater. A player with no best yet has a best of 0.
    static bool beatsBest(qint64 value, qint64 best, int order);

    bool isPersistent() const { return database.isPersistent(); }

    std::optional<LeaderboardPlayer> signedInPlayer() const { return player; }
    bool setSignedInPlayer(const std::optional<LeaderboardPlayer> &player);

    std::optional<qint64> bestScore(const QString &playerId, const QString &leaderboardId) const;
    double achievementPercent(const QString &playerId, const QString &achievementId) const;

    // Record a report against its player's record and queue it for the
    // service, both in one commit. Returns the report's sequence number, or
    // none when it could not be stored.
    std::optional<qint64> recordScore(const LeaderboardScore &score, int order);
    std::optional<qint64> recordAchievement(const LeaderboardAchievement &achievement);

    // The player's queued reports, oldest first.
    QList<PendingReport> pendingReports(const QString &playerId) const;
    bool isPending(qint64 sequence) const;
    bool removePending(qint64 sequence);

    // Forgets the player's achievement percents and their queued achievement
    // reports, so nothing raises them again after a reset.
    bool clearAchievements(const QString &playerId);

    // Gives the guest's reports to the player, as if the player had made them.
    bool adoptGuestReports(const QString &playerId);

private:
    bool keepBest(const QString &playerId, const QString &leaderboardId, qint64 value, int order);
    bool keepHighestPercent(const QString &playerId, const QString &achievementId, double percent);
    std::optional<LeaderboardPlayer> loadSignedInPlayer() const;

    ServiceDatabase database;
    std::optional<LeaderboardPlayer> player;
};
