#include "LeaderboardStore.h"

#include "ServicesLog.h"

namespace {

const char queueScript[] = R"(
CREATE TABLE IF NOT EXISTS signed_in_player (
    slot INTEGER PRIMARY KEY CHECK (slot = 1),
    player_id TEXT NOT NULL,
    display_name TEXT NOT NULL,
    is_underage INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS best_score (
    player_id TEXT NOT NULL,
    leaderboard_id TEXT NOT NULL,
    value INTEGER NOT NULL,
    PRIMARY KEY (player_id, leaderboard_id));
CREATE TABLE IF NOT EXISTS achievement (
    player_id TEXT NOT NULL,
    achievement_id TEXT NOT NULL,
    percent REAL NOT NULL,
    PRIMARY KEY (player_id, achievement_id));
CREATE TABLE IF NOT EXISTS pending_report (
    sequence INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('score', 'achievement')),
    item_id TEXT NOT NULL,
    score_value INTEGER,
    score_order INTEGER,
    percent REAL,
    shows_banner INTEGER,
    reported_at TEXT NOT NULL);
)";

const SqliteSchema queueSchema{
    0x51524E4C, // "QRNL"
    1,
    {QStringLiteral("signed_in_player"), QStringLiteral("best_score"), QStringLiteral("achievement"),
     QStringLiteral("pending_report")},
    nullptr,
    queueScript,
};

} // namespace

LeaderboardStore::LeaderboardStore(const QString &path, std::chrono::milliseconds busyTimeout)
    : database(path, queueSchema, busyTimeout)
    , player(loadSignedInPlayer())
{
}

bool LeaderboardStore::beatsBest(qint64 value, qint64 best, int order)
{
    return order == 1 ? value < best : value > best;
}

bool LeaderboardStore::setSignedInPlayer(const std::optional<LeaderboardPlayer> &newPlayer)
{
    const bool stored = database.transaction([&] {
        if (!database.prepare("DELETE FROM signed_in_player").run())
            return false;
        return !newPlayer
            || database
                   .prepare("INSERT INTO signed_in_player (slot, player_id, display_name, "
                            "is_underage) VALUES (1, ?1, ?2, ?3)")
                   .bind(newPlayer->playerId, newPlayer->displayName, newPlayer->isUnderage)
                   .run();
    });
    if (stored)
        player = newPlayer;
    return stored;
}

std::optional<qint64> LeaderboardStore::bestScore(const QString &playerId,
                                                  const QString &leaderboardId) const
{
    auto query = database.prepare(
        "SELECT value FROM best_score WHERE player_id = ?1 AND leaderboard_id = ?2");
    if (query.bind(playerId, leaderboardId).next())
        return query.integer(0);
    return std::nullopt;
}

double LeaderboardStore::achievementPercent(const QString &playerId,
                                            const QString &achievementId) const
{
    auto query = database.prepare(
        "SELECT percent FROM achievement WHERE player_id = ?1 AND achievement_id = ?2");
    return query.bind(playerId, achievementId).next() ? query.real(0) : 0.0;
}

std::optional<qint64> LeaderboardStore::recordScore(const LeaderboardScore &score, int order)
{
    std::optional<qint64> sequence;
    database.transaction([&] {
        if (!keepBest(score.playerId, score.leaderboardId, score.value, order))
            return false;
        if (!database
                 .prepare("INSERT INTO pending_report (player_id, kind, item_id, score_value, "
                          "score_order, reported_at) VALUES (?1, 'score', ?2, ?3, ?4, ?5)")
                 .bind(score.playerId, score.leaderboardId, score.value, order,
                       score.date)
                 .run())
            return false;
        sequence = database.lastInsertId();
        return true;
    });
    return sequence;
}

std::optional<qint64> LeaderboardStore::recordAchievement(const LeaderboardAchievement &achievement)
{
    std::optional<qint64> sequence;
    database.transaction([&] {
        if (!keepHighestPercent(achievement.playerId, achievement.identifier,
                                achievement.percentComplete))
            return false;
        if (!database
                 .prepare("INSERT INTO pending_report (player_id, kind, item_id, percent, "
                          "shows_banner, reported_at) VALUES (?1, 'achievement', ?2, ?3, ?4, ?5)")
                 .bind(achievement.playerId, achievement.identifier, achievement.percentComplete,
                       achievement.showsCompletionBanner, achievement.lastReportedDate)
                 .run())
            return false;
        sequence = database.lastInsertId();
        return true;
    });
    return sequence;
}

QList<PendingReport> LeaderboardStore::pendingReports(const QString &playerId) const
{
    QList<PendingReport> reports;
    auto query = database.prepare(
        "SELECT sequence, kind, item_id, score_value, percent, shows_banner, reported_at "
        "FROM pending_report WHERE player_id = ?1 ORDER BY sequence");
    query.bind(playerId);
    while (query.next()) {
        PendingReport report{query.integer(0), {}};
        const QDateTime date = query.date(6);
        if (query.text(1) == QLatin1String("score"))
            report.item = LeaderboardScore{query.text(2), query.integer(3), playerId, date};
        else
            report.item = LeaderboardAchievement{query.text(2), query.real(4),
                                                 query.integer(5) != 0, playerId, date};
        reports.append(report);
    }
    return reports;
}

bool LeaderboardStore::isPending(qint64 sequence) const
{
    return database.prepare("SELECT 1 FROM pending_report WHERE sequence = ?1")
        .bind(sequence)
        .next();
}

bool LeaderboardStore::removePending(qint64 sequence)
{
    return database.prepare("DELETE FROM pending_report WHERE sequence = ?1").bind(sequence).run();
}

bool LeaderboardStore::clearAchievements(const QString &playerId)
{
    return database.transaction([&] {
        return database.prepare("DELETE FROM achievement WHERE player_id = ?1").bind(playerId).run()
            && database
                   .prepare("DELETE FROM pending_report WHERE player_id = ?1 "
                            "AND kind = 'achievement'")
                   .bind(playerId)
                   .run();
    });
}

bool LeaderboardStore::adoptGuestReports(const QString &playerId)
{
    const QString guest = guestPlayerId();
    return database.transaction([&] {
        // Replaying the guest's queue rebuilds the guest's record on the
        // player's: every guest report is still queued, since nothing is sent
        // without a signed-in player.
        auto query = database.prepare(
            "SELECT kind, item_id, score_value, score_order, percent FROM pending_report "
            "WHERE player_id = ?1 ORDER BY sequence");
        query.bind(guest);
        while (query.next()) {
            const bool kept = query.text(0) == QLatin1String("score")
                ? keepBest(playerId, query.text(1), query.integer(2), int(query.integer(3)))
                : keepHighestPercent(playerId, query.text(1), query.real(4));
            if (!kept)
                return false;
        }
        return !query.hasFailed()
            && database.prepare("UPDATE pending_report SET player_id = ?1 WHERE player_id = ?2")
                   .bind(playerId, guest)
                   .run()
            && database.prepare("DELETE FROM best_score WHERE player_id = ?1").bind(guest).run()
            && database.prepare("DELETE FROM achievement WHERE player_id = ?1").bind(guest).run();
    });
}

bool LeaderboardStore::keepBest(const QString &playerId, const QString &leaderboardId,
                                qint64 value, int order)
{
    if (!beatsBest(value, bestScore(playerId, leaderboardId).value_or(0), order))
        return true;
    return database
        .prepare("INSERT OR REPLACE INTO best_score (player_id, leaderboard_id, value) "
                 "VALUES (?1, ?2, ?3)")
        .bind(playerId, leaderboardId, value)
        .run();
}

bool LeaderboardStore::keepHighestPercent(const QString &playerId, const QString &achievementId,
                                          double percent)
{
    return database
        .prepare("INSERT INTO achievement (player_id, achievement_id, percent) "
                 "VALUES (?1, ?2, ?3) ON CONFLICT (player_id, achievement_id) "
                 "DO UPDATE SET percent = max(percent, excluded.percent)")
        .bind(playerId, achievementId, percent)
        .run();
}

std::optional<LeaderboardPlayer> LeaderboardStore::loadSignedInPlayer() const
{
    auto query = database.prepare(
        "SELECT player_id, display_name, is_underage FROM signed_in_player WHERE slot = 1");
    if (!query.next())
        return std::nullopt;
    return LeaderboardPlayer{query.text(0), query.text(1), query.integer(2) != 0};
}
