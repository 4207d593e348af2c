#pragma once

#include "LeaderboardAchievement.h"
#include "LeaderboardPlayer.h"
#include "LeaderboardScore.h"
#include "PendingReport.h"
#include "ServiceDatabase.h"

#include <QHash>
#include <QList>

#include <memory>
#include <optional>

// The leaderboard client's own durable record, in its file in the profile
// folder: who is signed in, each player's best scores and achievement percents,
// the reports the service has not accepted yet, and the highest score reported
// to each leaderboard on this device. Reports made while nobody is signed in
// are kept under guestPlayerId() until a player signs in.
//
// The queue holds what the service can still use and no more. The service
// keeps each player's best, so of the scores waiting for one leaderboard and
// order only the lowest and the highest can matter, whichever way it ranks
// them, and of an achievement only the highest percent; among equals, the
// latest. A report made useless by one made after it goes; a report that
// stays keeps its place in the queue, so none overtakes an older one.
//
// A change to the record itself (a new best, a higher percent, who is signed
// in, a reset) is on the disk before it returns. A report that leaves the
// record as it was, and the forgetting of a report the service accepted, are
// committed without waiting for the disk: they survive the game being killed,
// but a power cut may take the latest of them (a whole commit, never part of
// one). Such a report adds nothing to the record, or carries a score its
// caller keeps durably and makes again when highestReportedScore() shows it
// was lost; a forgotten report that comes back is sent again.
class LeaderboardStore
{
public:
    explicit LeaderboardStore(const QString &path,
                              std::chrono::milliseconds busyTimeout = ServiceDatabase::defaultBusyTimeout);
    ~LeaderboardStore();

    static QString guestPlayerId() { return {}; }

    // Which way a score beats the best: order 1 wants it smaller, any other
    // order greater. A player with no best yet has a best of 0.
    static bool beatsBest(qint64 value, qint64 best, int order);

    bool isPersistent() const { return database.isPersistent(); }

    std::optional<LeaderboardPlayer> signedInPlayer() const { return player; }
    bool setSignedInPlayer(const std::optional<LeaderboardPlayer> &player);

    std::optional<qint64> bestScore(const QString &playerId, const QString &leaderboardId) const;
    double achievementPercent(const QString &playerId, const QString &achievementId) const;
    // The highest score recorded for the leaderboard on this device, whoever
    // made it, sent or not; none before the first.
    std::optional<qint64> highestReportedScore(const QString &leaderboardId) const;

    // How a report joins the queue. Compacted: the reports it makes useless
    // go, as it waits for a service that cannot be reached. Whole: every
    // report stays, for a service that is about to hear each one.
    enum class Queueing { Compacted, Whole };

    // Record a report against its player's record and queue it for the
    // service, both in one commit. Returns the sequence number of the queued
    // report that carries it to the service (its own, or the one that made
    // it useless), or none when it could not be stored.
    std::optional<qint64> recordScore(const LeaderboardScore &score, int order,
                                      Queueing queueing = Queueing::Compacted);
    std::optional<qint64> recordAchievement(const LeaderboardAchievement &achievement,
                                            Queueing queueing = Queueing::Compacted);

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
    // Whether the value beats the player's best, which it then replaces;
    // none when the record could not be written.
    std::optional<bool> keepBest(const QString &playerId, const QString &leaderboardId, qint64 value, int order);
    // Whether the percent raises the player's, which it then replaces.
    std::optional<bool> keepHighestPercent(const QString &playerId, const QString &achievementId, double percent);
    // Drops the player's queued reports made useless by later ones (when
    // compacting), and tells, per item reported, the newest report left.
    std::optional<QHash<QString, qint64>> dropUselessReports(const QString &playerId,
                                                             Queueing queueing = Queueing::Compacted);
    // Puts a change to the record on the disk; changed as it was given.
    bool madeDurable(bool changed) const;
    std::optional<LeaderboardPlayer> loadSignedInPlayer() const;

    ServiceDatabase database;
    // The statements every report runs, prepared once: preparing them
    // anew would cost a report more than running them does.
    struct ReportStatements;
    std::unique_ptr<ReportStatements> statements;
    std::optional<LeaderboardPlayer> player;
};
