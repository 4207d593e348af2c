/*
 * Keeps players, scores, achievements, photos and challenges in one local SQLite file and answers
 * leaderboard requests from it. A request runs its database work synchronously in the calling
 * method, then hands the outcome to answerLater or doneLater, which deliver it through the event
 * loop, so callers see the timing of a remote service. That work starts by checking the shared
 * reachable flag and gives the offline error when it is off. Writes turn their success flag into
 * an optional error through written, while reads return a value paired with an optional error.
 * Signing in creates the player row that challenges, photos and displayed names are looked up
 * from.
 */
#include "EmbeddedLeaderboardService.h"

#include "InitialsAvatar.h"
#include "PlayerPhoto.h"
#include "ServicesLog.h"

#include <QDir>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>
#include <limits>

namespace {

// Each statement has IF NOT EXISTS, so running the script on a filled database leaves its tables
// alone. There are no foreign keys: a score or challenge may name a player without a player row,
// which is why the reads below use LEFT JOIN. The score table keeps one row per submission, not
// one per player, and a challenge stays open while met_at is NULL.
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
CREATE TABLE IF NOT EXISTS challenge (
    challenge_id TEXT PRIMARY KEY,
    issuing_player_id TEXT NOT NULL,
    receiving_player_id TEXT NOT NULL,
    leaderboard_id TEXT NOT NULL,
    score INTEGER NOT NULL,
    message TEXT NOT NULL,
    issued_at TEXT NOT NULL,
    met_at TEXT);
CREATE INDEX IF NOT EXISTS challenge_by_receiver ON challenge (receiving_player_id, leaderboard_id);
)";

const SqliteSchema serviceSchema{
    0x51524E56, // "QRNV"
    3,
    {QStringLiteral("player"), QStringLiteral("score"), QStringLiteral("achievement")},
    nullptr,
    serviceScript,
};

// Compared with QString::size(), which counts UTF-16 units, so an emoji outside the basic plane
// uses two of the 200.
constexpr int longestChallengeMessage = 200;

// Where a board's period begins, as the dates are kept: UTC days, weeks from Monday.
QString periodStart(BoardPeriod period)
{
    // The clock is read once, so the date and its weekday below cannot come from two sides of
    // midnight.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    switch (period) {
    case BoardPeriod::AllTime:
        return {};
    case BoardPeriod::ThisWeek:
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday. On a Thursday this adds 1 - 4 = -3
        // days and lands on Monday; on a Monday it adds 0, on a Sunday -6.
        return QDateTime(now.date().addDays(1 - now.date().dayOfWeek()), QTime(0, 0), QTimeZone::utc())
            .toString(Qt::ISODateWithMs);
    case BoardPeriod::Today:
        break;
    }
    return QDateTime(now.date(), QTime(0, 0), QTimeZone::utc()).toString(Qt::ISODateWithMs);
}

// The lines a page shows of a whole board: its first lines, or those with
// the player's line in the middle, as near it as the ends of the board allow
// (the top for a player who has no line).
QList<LeaderboardEntry> pageOf(const QList<LeaderboardEntry> &board, const BoardRequest &request)
{
    // A count of zero or less still gives a page of one line, and a huge one is cut to the
    // maximum.
    const qsizetype count = std::clamp(request.count, 1, BoardRequest::maximumCount);
    qsizetype first = 0;
    if (request.page == BoardPage::AroundPlayer) {
        const auto own = std::find_if(board.begin(), board.end(),
                                      [](const LeaderboardEntry &entry) { return entry.isLocalPlayer; });
        // With 100 lines and a count of 10, a player at index 50 gives first = 50 - 4 = 46: four
        // lines above theirs and five below. Index 2 would give -2 and is raised to 0; index 98
        // would give 94 and is lowered to 90, so the page stays full. The inner max matters for a
        // board shorter than the page, where the upper bound would be negative and std::clamp must
        // not get bounds in the wrong order.
        if (own != board.end())
            first = std::clamp(qsizetype(own - board.begin()) - (count - 1) / 2, qsizetype(0),
                               std::max(qsizetype(0), board.size() - count));
    }
    // mid() stops at the end of the list, so a short board gives fewer lines than count and an
    // empty one gives none.
    return board.mid(first, count);
}

} // namespace

EmbeddedLeaderboardService::EmbeddedLeaderboardService(const QString &folder,
                                                       std::chrono::milliseconds busyTimeout)
    : database(QDir(folder).filePath(fileName()), serviceSchema, busyTimeout)
{
}

QString EmbeddedLeaderboardService::fileName()
{
    return QStringLiteral("leaderboard-service.sqlite");
}

// The flag is read when a request is made, not when its answer is delivered: an answer already
// queued keeps its outcome if this changes in between.
void EmbeddedLeaderboardService::setReachable(bool isReachable)
{
    qCInfo(lcServices, "Leaderboard service %s", isReachable ? "online" : "offline");
    reachable = isReachable;
}

// The name is the player's whole identity here: a known name takes up the existing player again,
// an unknown one creates a player. All checks come before the first write, so a refused sign-in
// stores nothing.
LeaderboardResult<LeaderboardPlayer> EmbeddedLeaderboardService::signInNow(
    const QString &displayName, bool isUnderage, const QImage &photo, const QString &groupCode)
{
    if (!reachable)
        return {{}, LeaderboardError::offline()};
    // Trims the ends and folds inner runs of whitespace, so "Red   Fox " and "Red Fox" are one
    // player. storeChallenge treats names the same way before its lookup; the two must stay alike
    // or challenged players would not be found.
    const QString name = displayName.simplified();
    if (name.isEmpty())
        return {{}, LeaderboardError::unavailable(QStringLiteral("A player needs a name to sign in."))};
    // Refused rather than ignored, so nobody is signed in believing they joined a group.
    if (!groupCode.trimmed().isEmpty())
        return {{}, noGroups()};

    // Keeping the found id is what ties a returning player to their earlier scores, achievements
    // and challenges, which are stored by id. The fresh id is built in either case, as value_or
    // evaluates its argument first, and is dropped when the player exists.
    LeaderboardPlayer player = findPlayer(name).value_or(
        LeaderboardPlayer{QUuid::createUuid().toString(QUuid::WithoutBraces), name, isUnderage});
    // A found player carries the flag from their last sign-in; the answer given now replaces it,
    // in the result and in the row.
    player.isUnderage = isUnderage;
    // The picture is prepared before the transaction starts, so no image work is done while it is
    // open.
    const QByteArray png = photo.isNull() ? QByteArray() : PlayerPhoto::encode(PlayerPhoto::squared(photo, photoSize));
    // Both writes belong to one transaction, and the && skips the photo once the player row has
    // failed. REPLACE can only hit this player's own row, because the id was looked up by the
    // unique name.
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

// There are no groups to join, so the arguments go unused and the answer is always an error. Being
// offline takes precedence, as it does in the other requests.
void EmbeddedLeaderboardService::joinGroup(const QString &, const QString &, Answer<QString> answer)
{
    answerLater<QString>(std::move(answer), {{}, reachable ? noGroups() : LeaderboardError::offline()});
}

void EmbeddedLeaderboardService::createGroup(const QString &, Answer<QString> answer)
{
    answerLater<QString>(std::move(answer), {{}, reachable ? noGroups() : LeaderboardError::offline()});
}

// Adds a row even when the score is no better than earlier ones; readBoard picks the best later,
// which lets it do so for each period separately.
std::optional<LeaderboardError> EmbeddedLeaderboardService::storeScore(const LeaderboardScore &score)
{
    if (!reachable)
        return LeaderboardError::offline();
    // The score and the challenges it meets are written in one transaction. The comparison is
    // strict: a challenge of 500 is met by 501 but not by 500. The met_at IS NULL condition
    // preserves the date a challenge was first met, and an update that matches no challenge still
    // counts as success.
    return written(database.transaction([&] {
        return database
                   .prepare("INSERT INTO score (leaderboard_id, player_id, value, submitted_at) "
                            "VALUES (?1, ?2, ?3, ?4)")
                   .bind(score.leaderboardId, score.playerId, score.value, score.date)
                   .run()
            && database
                   .prepare("UPDATE challenge SET met_at = ?4 WHERE receiving_player_id = ?1 "
                            "AND leaderboard_id = ?2 AND met_at IS NULL AND score < ?3")
                   .bind(score.playerId, score.leaderboardId, score.value, score.date)
                   .run();
    }),
                   "the score");
}

std::optional<LeaderboardError> EmbeddedLeaderboardService::storeAchievement(
    const LeaderboardAchievement &achievement)
{
    if (!reachable)
        return LeaderboardError::offline();
    // Progress never goes down: with 60 stored, a report of 40 leaves 60, while reported_at still
    // moves to the new report. In the update, percent is the stored value and excluded.percent the
    // incoming one. Reporting the same achievement twice therefore does no harm.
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

// Deletes the rows because storeAchievement keeps the higher percentage and could not bring one
// back to zero. A player without achievements is no error.
std::optional<LeaderboardError> EmbeddedLeaderboardService::clearAchievements(const QString &playerId)
{
    if (!reachable)
        return LeaderboardError::offline();
    return written(
        database.prepare("DELETE FROM achievement WHERE player_id = ?1").bind(playerId).run(),
        "the reset");
}

// The players of this service are those who signed in on this profile; they
// can challenge one another.
LeaderboardResult<QList<LeaderboardChallenge>> EmbeddedLeaderboardService::readChallenges(
    const QString &playerId) const
{
    if (!reachable)
        return {{}, LeaderboardError::offline()};
    // Lists the challenges a player received, met and open alike, newest first, with the id
    // settling equal dates so the order is stable. The LEFT JOIN keeps a challenge whose issuer
    // has no player row and gives it an empty name.
    auto query = database.prepare(
        "SELECT challenge_id, issuing_player_id, coalesce(player.display_name, ''), leaderboard_id, "
        "score, message, issued_at, met_at FROM challenge "
        "LEFT JOIN player ON player.player_id = challenge.issuing_player_id "
        "WHERE receiving_player_id = ?1 ORDER BY issued_at DESC, challenge_id");
    query.bind(playerId);
    QList<LeaderboardChallenge> challenges;
    while (query.next())
        challenges.append({query.text(0), query.text(1), query.text(2), playerId, query.text(3),
                           query.integer(4), query.text(5), query.date(6), query.date(7)});
    // next() returns false both at the end and on a failure, so this check after the loop tells
    // them apart, and a partly read list is not passed off as complete.
    if (query.hasFailed())
        return {{}, LeaderboardError::unavailable(QStringLiteral("The challenges could not be read."))};
    return {challenges, std::nullopt};
}

// The checks run in order and the first that fails is answered: the receiver must have signed in
// here, must not be the issuer, and then the score and message must be within their limits.
std::optional<LeaderboardError> EmbeddedLeaderboardService::storeChallenge(
    const QString &playerId, const QString &displayName, const QString &leaderboardId, qint64 score,
    const QString &message)
{
    if (!reachable)
        return LeaderboardError::offline();
    const std::optional<LeaderboardPlayer> receiver = findPlayer(displayName.simplified());
    if (!receiver)
        return LeaderboardError::unavailable(
            QStringLiteral("Nobody called \"%1\" plays on this computer.").arg(displayName.simplified()));
    if (receiver->playerId == playerId)
        return LeaderboardError::unavailable(QStringLiteral("You cannot challenge yourself."));
    if (score < 0 || score > std::numeric_limits<qint32>::max())
        return LeaderboardError::unavailable(QStringLiteral("A score is a whole number from 0 to 2147483647."));
    if (message.size() > longestChallengeMessage)
        return LeaderboardError::unavailable(
            QStringLiteral("A challenge's message has at most %1 characters.").arg(longestChallengeMessage));
    // met_at is left out and so starts as NULL. Scores the receiver already has are not looked at;
    // a later storeScore is what meets the challenge.
    return written(database
                       .prepare("INSERT INTO challenge (challenge_id, issuing_player_id, "
                                "receiving_player_id, leaderboard_id, score, message, issued_at) "
                                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
                       .bind(QUuid::createUuid().toString(QUuid::WithoutBraces), playerId,
                             receiver->playerId, leaderboardId, score, message,
                             QDateTime::currentDateTimeUtc())
                       .run(),
                   "the challenge");
}

// Reads and ranks the whole board before pageOf cuts the page from it, since both the ranks and
// the player's position depend on the lines above.
LeaderboardResult<QList<LeaderboardEntry>> EmbeddedLeaderboardService::readBoard(const BoardRequest &request,
                                                                                  const QString &playerId) const
{
    if (!reachable)
        return {{}, LeaderboardError::offline()};
    // Nobody here is ever in a group: groups are kept by a shared server.
    if (request.scope == BoardScope::MyGroup)
        return {{}, LeaderboardError::noGroup()};
    // With max() SQLite takes the other columns from the row holding the maximum,
    // so the date is the one of the best score.
    auto query = database.prepare(
        "SELECT score.player_id, coalesce(player.display_name, ''), max(score.value), "
        "score.submitted_at FROM score LEFT JOIN player USING (player_id) "
        "WHERE score.leaderboard_id = ?1 AND score.submitted_at >= ?2 GROUP BY score.player_id "
        "ORDER BY 3 DESC, 2, 1");
    // The period filters rows before they are grouped, so a player's line shows their best score
    // within the period, not their best ever. The dates are compared as text, which follows time
    // order as long as they share one ISO format and zone.
    query.bind(request.leaderboardId, periodStart(request.period));
    QList<LeaderboardEntry> entries;
    while (query.next()) {
        // Scores of 900, 700, 700 and 400 get the ranks 1, 2, 2 and 4. This relies on the query's
        // descending order, which puts equal scores next to each other.
        const qint64 value = query.integer(2);
        // Equal scores share a rank; the next one skips the shared places.
        const int rank = !entries.isEmpty() && entries.back().value == value
            ? entries.back().rank
            : int(entries.size()) + 1;
        // The last field marks the player's own line, which pageOf searches for. Without a player
        // id no line is marked, and a page around the player becomes the top of the board.
        entries.append({rank, query.text(0), query.text(1), value, query.date(3),
                        !playerId.isEmpty() && query.text(0) == playerId});
    }
    if (query.hasFailed())
        return {{}, LeaderboardError::unavailable(QStringLiteral("The leaderboard could not be read."))};
    return {pageOf(entries, request), std::nullopt};
}

LeaderboardResult<QList<LeaderboardAchievement>> EmbeddedLeaderboardService::readAchievements(
    const QString &playerId) const
{
    if (!reachable)
        return {{}, LeaderboardError::offline()};
    auto query = database.prepare(
        "SELECT achievement_id, percent, reported_at FROM achievement WHERE player_id = ?1 "
        "ORDER BY achievement_id");
    query.bind(playerId);
    QList<LeaderboardAchievement> achievements;
    while (query.next())
        achievements.append({query.text(0), query.real(1), false, playerId,
                             query.date(2)});
    if (query.hasFailed())
        return {{}, LeaderboardError::unavailable(QStringLiteral("The achievements could not be read."))};
    return {achievements, std::nullopt};
}

LeaderboardResult<QImage> EmbeddedLeaderboardService::readPhoto(const QString &playerId) const
{
    if (!reachable)
        return {{}, LeaderboardError::offline()};
    // The LEFT JOIN separates two cases: an unknown player gives no row and an error, while a
    // player without a photo gives a row with an empty picture and gets their initials.
    auto query = database.prepare("SELECT display_name, png FROM player LEFT JOIN player_photo "
                                  "USING (player_id) WHERE player_id = ?1");
    if (!query.bind(playerId).next())
        return {{}, LeaderboardError::unavailable(QStringLiteral("No such player."))};
    const QByteArray png = query.bytes(1);
    // A kept photo that cannot be decoded is logged and falls through to the initials instead of
    // failing the request.
    if (!png.isEmpty()) {
        const QImage photo = PlayerPhoto::decode(png);
        if (!photo.isNull())
            return {photo, std::nullopt};
        qCWarning(lcServices, "The photo kept for player %s cannot be read; showing their initials",
                  qUtf8Printable(playerId));
    }
    return {InitialsAvatar::render(query.text(0), photoSize), std::nullopt};
}

void EmbeddedLeaderboardService::authenticate(const QString &displayName, bool isUnderage, const QImage &photo,
                                              const QString &groupCode, Answer<LeaderboardPlayer> answer)
{
    // The sign-in is finished before this returns, so the reference arguments need not outlive the
    // call; only the answer waits.
    answerLater(std::move(answer), signInNow(displayName, isUnderage, photo, groupCode));
}

void EmbeddedLeaderboardService::submitScore(const LeaderboardScore &score, Done done)
{
    doneLater(std::move(done), storeScore(score));
}

void EmbeddedLeaderboardService::submitAchievement(const LeaderboardAchievement &achievement, Done done)
{
    doneLater(std::move(done), storeAchievement(achievement));
}

void EmbeddedLeaderboardService::resetAchievements(const QString &playerId, Done done)
{
    doneLater(std::move(done), clearAchievements(playerId));
}

void EmbeddedLeaderboardService::loadChallenges(const QString &playerId, Answer<QList<LeaderboardChallenge>> answer)
{
    answerLater(std::move(answer), readChallenges(playerId));
}

void EmbeddedLeaderboardService::challengePlayer(const QString &playerId, const QString &displayName,
                                                 const QString &leaderboardId, qint64 score,
                                                 const QString &message, Done done)
{
    doneLater(std::move(done), storeChallenge(playerId, displayName, leaderboardId, score, message));
}

void EmbeddedLeaderboardService::loadBoard(const BoardRequest &request, const QString &playerId,
                                           Answer<QList<LeaderboardEntry>> answer)
{
    answerLater(std::move(answer), readBoard(request, playerId));
}

void EmbeddedLeaderboardService::loadAchievements(const QString &playerId,
                                                  Answer<QList<LeaderboardAchievement>> answer)
{
    answerLater(std::move(answer), readAchievements(playerId));
}

void EmbeddedLeaderboardService::loadPhoto(const QString &playerId, Answer<QImage> answer)
{
    answerLater(std::move(answer), readPhoto(playerId));
}

template <typename T>
void EmbeddedLeaderboardService::answerLater(Answer<T> answer, LeaderboardResult<T> result)
{
    // The queued connection runs the answer from the event loop of this object's thread, after the
    // requesting call has returned, so a caller never meets its own callback halfway through a
    // request. The lambda owns the callback and result. With this as context, Qt drops a pending
    // answer if the service is destroyed first.
    QMetaObject::invokeMethod(
        this, [answer = std::move(answer), result = std::move(result)] { answer(result); }, Qt::QueuedConnection);
}

void EmbeddedLeaderboardService::doneLater(Done done, std::optional<LeaderboardError> error)
{
    // Queued for the same reasons as in answerLater; an empty error tells the caller that the
    // write succeeded.
    QMetaObject::invokeMethod(
        this, [done = std::move(done), error = std::move(error)] { done(error); }, Qt::QueuedConnection);
}

// Answers directly and does not look at reachable. It gives all the player's submissions, not just
// the best, ordered by arrival rather than by date, so a score uploaded late comes after newer
// ones that arrived before it.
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

// Matches the stored name exactly, including case, so callers pass it already simplified. The
// UNIQUE name means there is at most one row. Reachability is left to the callers.
std::optional<LeaderboardPlayer> EmbeddedLeaderboardService::findPlayer(const QString &displayName) const
{
    auto query = database.prepare(
        "SELECT player_id, display_name, is_underage FROM player WHERE display_name = ?1");
    if (!query.bind(displayName).next())
        return std::nullopt;
    return LeaderboardPlayer{query.text(0), query.text(1), query.integer(2) != 0};
}

LeaderboardError EmbeddedLeaderboardService::noGroups()
{
    return LeaderboardError::unavailable(
QStringLiteral("Groups need a shared leaderboard server."));
}

// Bridges the database's success flag to the error convention used here, where no value means
// success. The text in what completes the sentence, so "the score" gives "could not store the
// score."
std::optional<LeaderboardError> EmbeddedLeaderboardService::written(bool succeeded,
                                                                    const char *what) const
{
    if (succeeded)
        return std::nullopt;
    return LeaderboardError::unavailable(
        QStringLiteral("The leaderboard service could not store %1.").arg(QLatin1String(what)));
}
