#include "SqliteLeaderboardStorage.h"

#include "BoardNeighbours.h"
#include "BoardQueries.h"
#include "SqliteMigrations.h"

#include <sqlite3.h>

#include <thread>

namespace {

const char playerColumns[] = "SELECT player_id, display_name, name_key, is_underage, device_key_hash, "
                             "coalesce(group_code, ''), is_hidden FROM player WHERE ";

PlayerRecord playerFrom(const SqliteStatement &query)
{
    return {query.text(0), query.text(1),  query.text(2),       query.integer(3) != 0,
            query.bytes(4), query.text(5), query.integer(6) != 0};
}

BoardRow boardRowFrom(const SqliteStatement &query)
{
    return {query.text(0), query.text(1), query.integer(2), query.date(3)};
}

StorageStatus statusOf(bool succeeded)
{
    return succeeded ? StorageStatus::Done : StorageStatus::Failed;
}

} // namespace

QString SqliteLeaderboardStorage::fileName()
{
    return QStringLiteral("quorrin-server.sqlite");
}

bool SqliteLeaderboardStorage::open(const QString &path, QString *problem)
{
    if (!connection.open(path, busyTimeout)) {
        *problem = connection.errorMessage();
        return false;
    }
    // WAL lets other servers read while one commits; FULL makes every
    // acknowledged report survive a crash or a power cut. Servers starting
    // at once on a new file each try to switch it to WAL, and SQLite turns
    // all but one away at once rather than waiting: they try again, for as
    // long as any other write would wait.
    const auto giveUpAt = std::chrono::steady_clock::now() + busyTimeout;
    bool inWal = connection.execute("PRAGMA journal_mode = WAL");
    while (!inWal && (connection.errorCode() & 0xff) == SQLITE_BUSY && std::chrono::steady_clock::now() < giveUpAt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        inWal = connection.execute("PRAGMA journal_mode = WAL");
    }
    if (!inWal || !connection.execute("PRAGMA synchronous = FULL")
        || !connection.execute("PRAGMA foreign_keys = ON")) {
        *problem = connection.errorMessage();
        return false;
    }
    return SqliteMigrations::bringUpToDate(connection, problem);
}

bool SqliteLeaderboardStorage::answers()
{
    auto query = connection.prepare("SELECT count(*) FROM schema_version");
    return query.next();
}

template <typename Key>
Stored<PlayerRecord> SqliteLeaderboardStorage::playerWhere(const char *condition, const Key &key)
{
    auto query = connection.prepare(QByteArray(playerColumns).append(condition).constData());
    query.bind(key);
    if (query.next())
        return {StorageStatus::Done, playerFrom(query)};
    return {query.hasFailed() ? StorageStatus::Failed : StorageStatus::Absent, {}};
}

Stored<PlayerRecord> SqliteLeaderboardStorage::playerWithNameKey(const QString &nameKey)
{
    return playerWhere("name_key = ?1", nameKey);
}

Stored<PlayerRecord> SqliteLeaderboardStorage::playerWithToken(const QByteArray &tokenHash)
{
    return playerWhere("token_hash = ?1", tokenHash);
}

StorageStatus SqliteLeaderboardStorage::addPlayer(const SignInRecord &signIn)
{
    const PlayerRecord &player = signIn.player;
    bool taken = false;
    const bool added = connection.transaction([&] {
        auto insert = connection.prepare(
            "INSERT INTO player (player_id, display_name, name_key, is_underage, device_key_hash, token_hash, "
            "created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (name_key) DO NOTHING RETURNING player_id");
        insert.bind(player.playerId, player.displayName, player.nameKey, player.isUnderage, player.deviceKeyHash,
                    signIn.tokenHash, signIn.at);
        taken = !insert.next();
        if (taken || insert.hasFailed())
            return false;
        insert.reset();
        return signIn.photoPng.isEmpty()
            || connection.prepare("INSERT INTO player_photo (player_id, png) VALUES (?1, ?2)")
                   .bind(player.playerId, signIn.photoPng)
                   .run();
    });
    if (added)
        return StorageStatus::Done;
    return taken ? StorageStatus::Conflict : StorageStatus::Failed;
}

StorageStatus SqliteLeaderboardStorage::renewSignIn(const SignInRecord &signIn)
{
    const PlayerRecord &player = signIn.player;
    bool otherDevice = false;
    const bool renewed = connection.transaction([&] {
        auto update = connection.prepare("UPDATE player SET token_hash = ?1, is_underage = ?2 "
                                         "WHERE player_id = ?3 AND device_key_hash = ?4 RETURNING player_id");
        update.bind(signIn.tokenHash, player.isUnderage, player.playerId, player.deviceKeyHash);
        otherDevice = !update.next();
        if (otherDevice || update.hasFailed())
            return false;
        update.reset();
        return signIn.photoPng.isEmpty()
            || connection
                   .prepare("INSERT INTO player_photo (player_id, png) VALUES (?1, ?2) "
                            "ON CONFLICT (player_id) DO UPDATE SET png = excluded.png")
                   .bind(player.playerId, signIn.photoPng)
                   .run();
    });
    if (renewed)
        return StorageStatus::Done;
    return otherDevice ? StorageStatus::Absent : StorageStatus::Failed;
}

StorageStatus SqliteLeaderboardStorage::setHidden(const QString &nameKey, bool hidden)
{
    bool absent = false;
    const bool set = connection.transaction([&] {
        auto update = connection.prepare("UPDATE player SET is_hidden = ?1 WHERE name_key = ?2 RETURNING player_id");
        update.bind(hidden, nameKey);
        absent = !update.next();
        if (absent || update.hasFailed())
            return false;
        const QString playerId = update.text(0);
        update.reset();
        return connection.prepare("UPDATE board_best SET is_hidden = ?1 WHERE player_id = ?2")
            .bind(hidden, playerId)
            .run();
    });
    if (set)
        return StorageStatus::Done;
    return absent ? StorageStatus::Absent : StorageStatus::Failed;
}

Stored<QByteArray> SqliteLeaderboardStorage::photo(const QString &playerId)
{
    auto query = connection.prepare("SELECT png FROM player_photo JOIN player USING (player_id) WHERE player_id = ?1 AND is_hidden = 0");
    query.bind(playerId);
    if (query.next())
        return {StorageStatus::Done, query.bytes(0)};
    return {query.hasFailed() ? StorageStatus::Failed : StorageStatus::Absent, {}};
}

StorageStatus SqliteLeaderboardStorage::addGroup(const QString &joinCode, const QDateTime &at)
{
    auto insert = connection.prepare("INSERT INTO player_group (join_code, created_at) VALUES (?1, ?2) "
                                     "ON CONFLICT (join_code) DO NOTHING RETURNING join_code");
    insert.bind(joinCode, at);
    if (insert.next())
        return StorageStatus::Done;
    return insert.hasFailed() ? StorageStatus::Failed : StorageStatus::Conflict;
}

StorageStatus SqliteLeaderboardStorage::groupExists(const QString &joinCode)
{
    auto query = connection.prepare("SELECT 1 FROM player_group WHERE join_code = ?1");
    query.bind(joinCode);
    if (query.next())
        return StorageStatus::Done;
    return query.hasFailed() ? StorageStatus::Failed : StorageStatus::Absent;
}

StorageStatus SqliteLeaderboardStorage::joinGroup(const QString &playerId, const QString &joinCode)
{
    bool absent = false;
    const bool joined = connection.transaction([&] {
        absent = groupExists(joinCode) == StorageStatus::Absent;
        return !absent
            && connection.prepare("UPDATE player SET group_code = ?1 WHERE player_id = ?2")
                   .bind(joinCode, playerId)
                   .run()
            && connection.prepare("UPDATE board_best SET group_code = ?1 WHERE player_id = ?2")
                   .bind(joinCode, playerId)
                   .run();
    });
    if (joined)
        return StorageStatus::Done;
    return absent ? StorageStatus::Absent : StorageStatus::Failed;
}

Stored<QStringList> SqliteLeaderboardStorage::recordScore(const ScoreReport &report)
{
    QStringList met;
    const bool recorded = connection.transaction([&] {
        if (!connection
                 .prepare("INSERT INTO score_report (player_id, leaderboard_id, value, reported_at) "
                          "VALUES (?1, ?2, ?3, ?4)")
                 .bind(report.playerId, report.leaderboardId, report.value, report.reportedAt)
                 .run())
            return false;
        // The best of a period is replaced only by a higher value, so its
        // time is when that value was first reached.
        auto raise = connection.prepare(
            "INSERT INTO board_best (leaderboard_id, period_key, player_id, value, reached_at, group_code, is_hidden) "
            "SELECT ?1, ?2, player_id, ?3, ?4, group_code, is_hidden FROM player WHERE player_id = ?5 "
            "ON CONFLICT (leaderboard_id, period_key, player_id) DO UPDATE SET "
            "value = excluded.value, reached_at = excluded.reached_at WHERE excluded.value > board_best.value");
        for (const QString &periodKey : report.periodKeys) {
            if (!raise.bind(report.leaderboardId, periodKey, report.value, report.reportedAt, report.playerId).run())
                return false;
        }
        auto meet = connection.prepare("UPDATE challenge SET met_at = ?1 WHERE receiver_id = ?2 AND "
                                       "leaderboard_id = ?3 AND met_at IS NULL AND score < ?4 RETURNING challenge_id");
        meet.bind(report.reportedAt, report.playerId, report.leaderboardId, report.value);
        while (meet.next())
            met.append(meet.text(0));
        return !meet.hasFailed();
    });
    return {statusOf(recorded), recorded ? met : QStringList()};
}

Stored<BoardRow> SqliteLeaderboardStorage::rowOf(const BoardSlice &slice, const QString &playerId)
{
    auto query = connection.prepare(BoardQueries(slice, BoardQueries::Numbering::Question).rowOf().constData());
    query.bind(slice.leaderboardId, slice.periodKey, slice.groupCode, playerId);
    if (query.next())
        return {StorageStatus::Done, boardRowFrom(query)};
    return {query.hasFailed() ? StorageStatus::Failed : StorageStatus::Absent, {}};
}

// At each shift of count_level, the buckets after the value's own within
// the bucket one shift up.
const char SqliteLeaderboardStorage::countAboveStatement[] =
    "SELECT coalesce(sum(c.best_count), 0) FROM count_level l JOIN board_count c "
    "ON c.leaderboard_id = ?1 AND c.period_key = ?2 AND c.scope = coalesce(?3, '') AND c.shift = l.shift "
    "AND c.bucket > (?4 >> l.shift) AND c.bucket < (((?4 >> l.shift) >> 4) + 1) << 4";

Stored<BoardPlace> SqliteLeaderboardStorage::placeOf(const BoardSlice &slice, const BoardRow &row)
{
    const QByteArray sql = BoardQueries::placeOf(
        countAboveStatement, BoardQueries(slice, BoardQueries::Numbering::Question).countTiesBefore());
    auto query = connection.prepare(sql.constData());
    query.bind(slice.leaderboardId, slice.periodKey, slice.groupCode, row.value, row.reachedAt, row.playerId);
    if (query.next())
        return {StorageStatus::Done, {query.integer(0), query.integer(1)}};
    return {};
}

Stored<QList<BoardRow>> SqliteLeaderboardStorage::rowsFromTop(const BoardSlice &slice, int count)
{
    auto query = connection.prepare(BoardQueries(slice, BoardQueries::Numbering::Question).rowsFromTop(count).constData());
    query.bind(slice.leaderboardId, slice.periodKey, slice.groupCode, count);
    QList<BoardRow> rows;
    while (query.next())
        rows.append(boardRowFrom(query));
    return {statusOf(!query.hasFailed()), rows};
}

Stored<RowsAround> SqliteLeaderboardStorage::rowsAround(const BoardSlice &slice, const BoardRow &row, int count)
{
    auto query = connection.prepare(BoardQueries(slice, BoardQueries::Numbering::Question).rowsAround(count).constData());
    query.bind(slice.leaderboardId, slice.periodKey, slice.groupCode, row.value, row.reachedAt, row.playerId,
               count);
    QList<BoardRow> rows;
    QList<int> sides;
    while (query.next()) {
        rows.append(boardRowFrom(query));
        sides.append(int(query.integer(BoardQueries::sideColumn)));
    }
    return BoardNeighbours::split({statusOf(!query.hasFailed()), rows}, sides);
}

Stored<double> SqliteLeaderboardStorage::raiseAchievement(const QString &playerId,
                                                          const AchievementRecord &achievement)
{
    auto upsert = connection.prepare(
        "INSERT INTO achievement (player_id, achievement_id, percent, reported_at) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (player_id, achievement_id) DO UPDATE SET percent = max(percent, excluded.percent), "
        "reported_at = excluded.reported_at RETURNING percent");
    upsert.bind(playerId, achievement.achievementId, achievement.percent, achievement.reportedAt);
    if (upsert.next())
        return {StorageStatus::Done, upsert.real(0)};
    return {};
}

Stored<QList<AchievementRecord>> SqliteLeaderboardStorage::achievements(const QString &playerId)
{
    auto query = connection.prepare("SELECT achievement_id, percent, reported_at FROM achievement "
                                    "WHERE player_id = ?1 ORDER BY achievement_id");
    query.bind(playerId);
    QList<AchievementRecord> achievements;
    while (query.next())
        achievements.append({query.text(0), query.real(1), query.date(2)});
    return {statusOf(!query.hasFailed()), achievements};
}

StorageStatus SqliteLeaderboardStorage::resetAchievements(const QString &playerId)
{
    return statusOf(connection.prepare("DELETE FROM achievement WHERE player_id = ?1").bind(playerId).run());
}

StorageStatus SqliteLeaderboardStorage::addChallenge(const ChallengeRecord &challenge)
{
    return statusOf(connection
                        .prepare("INSERT INTO challenge (challenge_id, issuer_id, receiver_id, leaderboard_id, score, "
                                 "message, issued_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
                        .bind(challenge.challengeId, challenge.issuerId, challenge.receiverId,
                              challenge.leaderboardId, challenge.score, challenge.message, challenge.issuedAt)
                        .run());
}

Stored<QList<ChallengeRecord>> SqliteLeaderboardStorage::challengesReceived(const QString &playerId)
{
    auto query = connection.prepare(
        "SELECT c.challenge_id, c.issuer_id, p.display_name, c.leaderboard_id, c.score, c.message, c.issued_at, "
        "c.met_at FROM challenge c JOIN player p ON p.player_id = c.issuer_id WHERE c.receiver_id = ?1 "
        "ORDER BY c.issued_at DESC, c.challenge_id");
    query.bind(playerId);
    QList<ChallengeRecord> challenges;
    while (query.next())
        challenges.append({query.text(0), query.text(1), query.text(2), playerId, query.text(3), query.integer(4),
                           query.text(5), query.date(6), query.date(7)});
    return {statusOf(!query.hasFailed()), challenges};
}
