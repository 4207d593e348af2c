/*
 * Answers leaderboard requests from a local SQLite file in place of a server. Each request first
 * checks the reachable flag and, when it is off, returns the offline error without touching the
 * file. Otherwise it runs prepared statements and turns a failure into an error value. The player
 * id ties the tables together: authenticate creates it at a name's first sign-in, and scores,
 * achievements and photos are stored under it.
 */
#include "EmbeddedLeaderboardService.h"

#include "InitialsAvatar.h"
#include "PlayerPhoto.h"
#include "ServicesLog.h"

#include <QDir>
#include <QUuid>

namespace {

// Each statement creates only what is not there yet, so running the script on an existing file
// keeps its rows. No foreign keys are declared: a score may carry a player id without a player
// row, and the queries have to allow for that.
const char serviceScript[] = R"(
CREATE TABLE IF NOT EXISTS player (
    player_id TEXT PRIMARY KEY,
    display_name TEXT NOT NULL UNIQUE,
    is_underage INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS score (
    submission INTEGER PRIMARY KEY AUTOINCREMENT,
    leaderboard_id TEXT NOT NULL,
    player_id TEXT NOT NULL,
    value INTEGER NOT NULL,
    submitted_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS score_by_leaderboard ON score (leaderboard_id, value);
CREATE TABLE IF NOT EXISTS achievement (
    player_id TEXT NOT NULL,
    achievement_id TEXT NOT NULL,
    percent REAL NOT NULL,
    reported_at TEXT NOT NULL,
    PRIMARY KEY (player_id, achievement_id));
CREATE TABLE IF NOT EXISTS player_photo (
    player_id TEXT PRIMARY KEY,
    png BLOB NOT NULL);
)";

const SqliteSchema serviceSchema{
    0x51524E56, // "QRNV"
    2,
    {QStringLiteral("player"), QStringLiteral("score"), QStringLiteral("achievement")},
    nullptr,
    serviceScript,
};

} // namespace

// fileName is static, so it can be called here before any member exists.
EmbeddedLeaderboardService::EmbeddedLeaderboardService(const QString &folder,
                                                       std::chrono::milliseconds busyTimeout)
    : database(QDir(folder).filePath(fileName()), serviceSchema, busyTimeout)
{
}

QString EmbeddedLeaderboardService::fileName()
{
    return QStringLiteral("leaderboard-service.sqlite");
}

// Only flips the flag. The database stays open and keeps its rows, so going online again picks up
// where the service left off.
void EmbeddedLeaderboardService::setReachable(bool isReachable)
{
    qCInfo(lcServices, "Leaderboard service %s", isReachable ? "online" : "offline");
    reachable = isReachable;
}

// Signs a player in by display name, creating the record at first use. A known name gets its old
// id back, which keeps its scores and achievements attached to it.
LeaderboardResult<LeaderboardPlayer> EmbeddedLeaderboardService::authenticate(
    const QString &displayName, bool isUnderage, const QImage &photo)
{
    if (!reachable)
        return {{}, LeaderboardError::offline()};
    // Trims the ends and folds inner runs of spaces, so "  Ann   Lee " and "Ann Lee" are one
    // player. A name of spaces alone becomes empty and is refused.
    const QString name = displayName.simplified();
    if (name.isEmpty())
        return {{}, LeaderboardError::unavailable(QStringLiteral("A player needs a name to sign in."))};

    LeaderboardPlayer player = findPlayer(name).value_or(
        LeaderboardPlayer{QUuid::createUuid().toString(QUuid::WithoutBraces), name, isUnderage});
    // For a known player findPlayer brought back the stored answer; the one given now takes its
    // place.
    player.isUnderage = isUnderage;
    // The photo is cropped and encoded before the transaction, which then covers only the writes.
    const QByteArray png = photo.isNull() ? QByteArray() : PlayerPhoto::encode(PlayerPhoto::squared(photo, photoSize));
    // Player and photo are written in one transaction, and the result is false if either write
    // fails. With no photo given, png is empty and the second write is skipped, so a photo from an
    // earlier sign-in stays.
    const bool stored = database.transaction([&] {
        return database
                   .prepare("INSERT OR REPLACE INTO player (player_id, display_name, is_underage) "
                            "VALUES (?1, ?2, ?3)")
                   .bind(player.playerId, player.displayName, player.isUnderage)
                   .run()
            && (png.isEmpty()
                || database.prepare("INSERT OR REPLACE INTO player_photo (player_id, png) VALUES (?1, ?2)")
                       .bind(player.playerId, png)
                       .run());
    });
    if (const auto error = written(stored, "the player"))
        return {{}, error};
    return {player, std::nullopt};
}

// Adds a row for each submission, even for a score equal to or lower than an earlier one. The best
// is picked out only on reading, in loadEntries.
std::optional<LeaderboardError> EmbeddedLeaderboardService::submitScore(const LeaderboardScore &score)
{
    if (!reachable)
        return LeaderboardError::offline();
    return written(database
                       .prepare("INSERT INTO score (leaderboard_id, player_id, value, submitted_at) "
                                "VALUES (?1, ?2, ?3, ?4)")
                       .bind(score.leaderboardId, score.playerId, score.value, score.date)
                       .run(),
                   "the score");
}

std::optional<LeaderboardError> EmbeddedLeaderboardService::submitAchievement(
    const LeaderboardAchievement &achievement)
{
    if (!reachable)
        return LeaderboardError::offline();
    // There is one row per player and achievement, and its percentage does not go down: with 60
    // stored, a report of 40 leaves 60 and one of 80 makes it 80. The report date moves on in
    // either case.
    return written(database
                       .prepare("INSERT INTO achievement (player_id, achievement_id, percent, "
                                "reported_at) VALUES (?1, ?2, ?3, ?4) "
                                "ON CONFLICT (player_id, achievement_id) DO UPDATE SET "
                                "percent = max(percent, excluded.percent), "
                                "reported_at = excluded.reported_at")
                       .bind(achievement.playerId, achievement.identifier,
                             achievement.percentComplete, achievement.lastReportedDate)
                       .run(),
                   "the achievement");
}

// Deleting the rows lets progress start again from nothing, which submitAchievement alone cannot
// do. A player without achievements is no error: deleting no rows still succeeds.
std::optional<LeaderboardError> EmbeddedLeaderboardService::resetAchievements(const QString &playerId)
{
    if (!reachable)
        return LeaderboardError::offline();
    return written(
        database.prepare("DELETE FROM achievement WHERE player_id = ?1").bind(playerId).run(),
        "the reset");
}

LeaderboardResult<QList<LeaderboardChallenge>> EmbeddedLeaderboardService::loadChallenges(const QString &)
{
    // Players of this service cannot reach one another, so nobody is ever challenged.
    if (!reachable)
        return {{}, LeaderboardError::offline()};
    // An empty list without an error, so the caller can tell "no challenges" from "offline".
    return {};
}

// Gives one entry per player, best score first, with ties ordered by name and then id so the order
// is stable. The left join keeps scores whose player has no row and shows them with an empty name.
LeaderboardResult<QList<LeaderboardEntry>> EmbeddedLeaderboardService::loadEntries(
    const QString &leaderboardId)
{
    if (!reachable)
        return {{}, LeaderboardError::offline()};
    // With max() SQLite takes the other columns from the row holding the maximum,
    // so the date is the one of the best score.
    auto query = database.prepare(
        "SELECT score.player_id, coalesce(player.display_name, ''), max(score.value), "
        "score.submitted_at FROM score LEFT JOIN player USING (player_id) "
        "WHERE score.leaderboard_id = ?1 GROUP BY score.player_id "
        "ORDER BY 3 DESC, 2, 1");
    query.bind(leaderboardId);
    QList<LeaderboardEntry> entries;
    while (query.next()) {
        // Scores of 50, 50 and 40 get ranks 1, 1 and 3: the second copies the entry before it, the
        // third takes the two entries already listed plus one. This relies on the query's
        // descending order.
        const qint64 value = query.integer(2);
        // Equal scores share a rank; the next one skips the shared places.
        const int rank = !entries.isEmpty() && entries.back().value == value
            ? entries.back().rank
            : int(entries.size()) + 1;
        entries.append({rank, query.text(0), query.text(1), value, query.date(3)});
    }
    // The loop ends both when the rows run out and when reading fails. On failure the rows read so
    // far are dropped, so a partial board is not passed off as a whole one.
    if (query.hasFailed())
        return {{}, LeaderboardError::unavailable(QStringLiteral("The leaderboard could not be read."))};
    return {entries, std::nullopt};
}

LeaderboardResult<QList<LeaderboardAchievement>> EmbeddedLeaderboardService::loadAchievements(
    const QString &playerId)
{
    if (!reachable)
        return {{}, LeaderboardError::offline()};
    auto query = database.prepare(
        "SELECT achievement_id, percent, reported_at FROM achievement WHERE player_id = ?1 "
        "ORDER BY achievement_id");
    query.bind(playerId);
    QList<LeaderboardAchievement> achievements;
    // The player id is not selected; it is filled in from the argument, which the query already
    // matched.
    while (query.next())
        achievements.append({query.text(0), query.real(1), false, playerId,
                             query.date(2)});
    if (query.hasFailed())
        return {{}, LeaderboardError::unavailable(QStringLiteral("The achievements could not be read."))};
    return {achievements, std::nullopt};
}

// A known player gets a picture even without a stored photo: a missing or unreadable one is
// replaced by an initials badge of the same 256 pixel side.
LeaderboardResult<QImage> EmbeddedLeaderboardService::loadPhoto(const QString &playerId)
{
    if (!reachable)
        return {{}, LeaderboardError::offline()};
    // The left join returns a row for a player without a photo too, so finding no row means the
    // player is unknown.
    auto query = database.prepare("SELECT display_name, png FROM player LEFT JOIN player_photo "
                                  "USING (player_id) WHERE player_id = ?1");
    if (!query.bind(playerId).next())
        return {{}, LeaderboardError::unavailable(QStringLiteral("No such player."))};
    const QByteArray png = query.bytes(1);
    if (!png.isEmpty()) {
        const QImage photo = PlayerPhoto::decode(png);
        if (!photo.isNull())
            return {photo, std::nullopt};
        qCWarning(lcServices, "The photo kept for player %s cannot be read; showing their initials",
                  qUtf8Printable(playerId));
    }
    return {InitialsAvatar::render(query.text(0), photoSize), std::nullopt};
}

// Reads the file directly and does not look at the reachable flag, so it answers while the service
// is offline too.
QList<LeaderboardScore> EmbeddedLeaderboardService::submittedScores(const QString &playerId) const
{
    auto query = database.prepare(
        "SELECT leaderboard_id, value, submitted_at FROM score WHERE player_id = ?1 "
        "ORDER BY submission");
    query.bind(playerId);
    QList<LeaderboardScore> scores;
    while (query.next())
        scores.append({query.text(0), query.integer(1), playerId, query.date(2)});
    return scores;
}

// Matches the name exactly, case included, so callers must pass it already simplified, as
// authenticate does. The unique column means there is one match at the most.
std::optional<LeaderboardPlayer> EmbeddedLeaderboardService::findPlayer(const QString &displayName) const
{
    auto query = database.prepare(
        "SELECT player_id, display_name, is_underage FROM player WHERE display_name = ?1");
    if (!query.bind(displayName).next())
        return std::nullopt;
    // SQLite has no boolean type; the flag is stored as an integer.
    return LeaderboardPlayer{query.text(0), query.text(1), query.integer(2) != 0};
}

// Turns the outcome of a write into the service's result: nothing on success, otherwise an error
// whose sentence is completed by what, as in "could not store the score."
std::optional<LeaderboardError> EmbeddedLeaderboardService::written(bool succeeded,
                                                                    const char *what) const
{
    if (succeeded)
        return std::nullopt;
    return LeaderboardError::unavailable(
        QStringLiteral("The leaderboard service could not store %1.").arg(QLatin1String(what)));
}
