/*
 * Keeps the leaderboard record in an SQLite file and decides which reports still wait for the
 * service. A new report goes through recordScore or recordAchievement, which raise the player's
 * best, append to the queue and compact it inside one transaction; the disk sync follows only when
 * the best changed. The statements that every report runs are prepared once and shared, so the
 * ones that return rows are reset after reading. Reports made under the guest id are replayed into
 * a player's record by adoptGuestReports. The signed-in player is also held in memory, and changes
 * there only after the tables did.
 */
#include "LeaderboardStore.h"

#include "ServicesLog.h"

#include <QHash>
#include <QSet>

namespace {

// The slot check holds the two sign-in tables to one row each. AUTOINCREMENT keeps SQLite from
// giving a deleted report's number to a later one, so a sequence number held by a caller can only
// mean the report it was returned for. A score row leaves percent and shows_banner null, an
// achievement row leaves score_value and score_order null.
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
CREATE TABLE IF NOT EXISTS highest_report (
    leaderboard_id TEXT PRIMARY KEY,
    value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS signed_in_group (
    slot INTEGER PRIMARY KEY CHECK (slot = 1),
    group_code TEXT NOT NULL);
)";

const SqliteSchema queueSchema{
    0x51524E4C, // "QRNL"
    3,
    {QStringLiteral("signed_in_player"), QStringLiteral("best_score"), QStringLiteral("achievement"),
     QStringLiteral("pending_report")},
    nullptr,
    queueScript,
};

// What a queued report is about: reports about the same item stand for one
// another at the service.
QString queuedItem(const QString &kind, const QString &itemId, std::optional<qint64> order)
{
    // A score on board "a" with order 1 becomes "score/a/1" and an achievement "b" becomes
    // "achievement/b/". With the order in the key, scores queued for one board under different
    // orders are compacted apart.
    return kind + QLatin1Char('/') + itemId + QLatin1Char('/') + (order ? QString::number(*order) : QString());
}

} // namespace

struct LeaderboardStore::ReportStatements
{
    // Columns are read by position elsewhere, so a change to a SELECT list here must be matched
    // where that statement is read: bestScore, achievementPercent and dropUselessReports.
    explicit ReportStatements(const ServiceDatabase &database)
        : best(database.prepare("SELECT value FROM best_score WHERE player_id = ?1 AND leaderboard_id = ?2", true))
        , percent(database.prepare(
              "SELECT percent FROM achievement WHERE player_id = ?1 AND achievement_id = ?2", true))
        , queueScore(database.prepare("INSERT INTO pending_report (player_id, kind, item_id, score_value, "
                                      "score_order, reported_at) VALUES (?1, 'score', ?2, ?3, ?4, ?5)",
                                      true))
        , queueAchievement(database.prepare("INSERT INTO pending_report (player_id, kind, item_id, percent, "
                                            "shows_banner, reported_at) VALUES (?1, 'achievement', ?2, ?3, ?4, ?5)",
                                            true))
        , raiseHighest(database.prepare("INSERT INTO highest_report (leaderboard_id, value) VALUES (?1, ?2) "
                                        "ON CONFLICT (leaderboard_id) DO UPDATE SET value = max(value, excluded.value)",
                                        true))
        , queue(database.prepare("SELECT sequence, kind, item_id, score_order, score_value, percent "
                                 "FROM pending_report WHERE player_id = ?1 ORDER BY sequence",
                                 true))
        , forget(database.prepare("DELETE FROM pending_report WHERE sequence = ?1", true))
    {
    }

    SqliteStatement best;
    SqliteStatement percent;
    SqliteStatement queueScore;
    SqliteStatement queueAchievement;
    // Takes the larger value whatever order the board has: with 500 stored, a report of 300 leaves
    // 500. It is not tied to a player, so sign-outs and adopted guest reports leave it alone.
    SqliteStatement raiseHighest;
    SqliteStatement queue;
    SqliteStatement forget;
};

// The order of the members matters: the statements are prepared on the open database, and the
// player is read from it last. Destruction runs the other way, so the statements go before the
// database they belong to.
LeaderboardStore::LeaderboardStore(const QString &path, std::chrono::milliseconds busyTimeout)
    : database(path, queueSchema, busyTimeout, ServiceDatabase::Durability::WhenSynced)
    , statements(std::make_unique<ReportStatements>(database))
    , player(loadSignedInPlayer())
{
}

// Defined here because ReportStatements is complete only in this file, and unique_ptr needs the
// complete type to delete it.
LeaderboardStore::~LeaderboardStore() = default;

bool LeaderboardStore::beatsBest(qint64 value, qint64 best, int order)
{
    // Both comparisons are strict, so an equal score is no new best. Against a best of 50, order 1
    // accepts 40 and any other order accepts 60.
    return order == 1 ? value < best : value > best;
}

bool LeaderboardStore::setSignedInPlayer(const std::optional<LeaderboardPlayer> &newPlayer)
{
    // Both tables are emptied first, so a new player without a group cannot inherit the group of
    // the one before.
    const bool stored = database.transaction([&] {
        if (!database.prepare("DELETE FROM signed_in_player").run()
            || !database.prepare("DELETE FROM signed_in_group").run())
            return false;
        // Without a new player the deletes are the whole change, which is a sign-out. An empty
        // group code writes no row; loadSignedInPlayer turns the missing row back into an empty
        // code.
        return !newPlayer
            || (database
                    .prepare("INSERT INTO signed_in_player (slot, player_id, display_name, "
                             "is_underage) VALUES (1, ?1, ?2, ?3)")
                    .bind(newPlayer->playerId, newPlayer->displayName, newPlayer->isUnderage)
                    .run()
                && (newPlayer->groupCode.isEmpty()
                    || database.prepare("INSERT INTO signed_in_group (slot, group_code) VALUES (1, ?1)")
                           .bind(newPlayer->groupCode)
                           .run()));
    });
    // The copy in memory follows only a stored change, so signedInPlayer() does not run ahead of
    // the tables. A failed sync does not hold it back, as madeDurable returns what it was given.
    if (madeDurable(stored))
        player = newPlayer;
    return stored;
}

std::optional<qint64> LeaderboardStore::bestScore(const QString &playerId,
                                                  const QString &leaderboardId) const
{
    SqliteStatement &query = statements->best;
    // The value is taken out before the reset below, which gives up the row.
    const std::optional<qint64> best =
        query.bind(playerId, leaderboardId).next() ? std::optional(query.integer(0)) : std::nullopt;
    // The statement outlives this call; left standing on its row, it would keep an SQLite read
    // open.
    query.reset();
    return best;
}

double LeaderboardStore::achievementPercent(const QString &playerId,
                                            const QString &achievementId) const
{
    SqliteStatement &query = statements->percent;
    // No row counts as 0 percent, so a first report of 0 raises nothing in keepHighestPercent.
    const double percent = query.bind(playerId, achievementId).next() ? query.real(0) : 0.0;
    query.reset();
    return percent;
}

std::optional<qint64> LeaderboardStore::highestReportedScore(const QString &leaderboardId) const
{
    // Prepared for this one call, so unlike the shared statements it needs no reset: it ends with
    // the function.
    auto query = database.prepare("SELECT value FROM highest_report WHERE leaderboard_id = ?1");
    if (query.bind(leaderboardId).next())
        return query.integer(0);
    return std::nullopt;
}

std::optional<qint64> LeaderboardStore::recordScore(const LeaderboardScore &score, int order, Queueing queueing)
{
    // Set inside the transaction but used after it: whether to sync and what to return depend on
    // the commit having gone through.
    bool raised = false;
    std::optional<qint64> carrier;
    const bool committed = database.transaction([&] {
        const std::optional<bool> beaten = keepBest(score.playerId, score.leaderboardId, score.value, order);
        // None means the write failed and ends the transaction. False only means the score is no
        // new best, and such a score is still queued.
        if (!beaten)
            return false;
        raised = *beaten;
        if (!statements->queueScore.bind(score.playerId, score.leaderboardId, score.value, order, score.date).run()
            || !statements->raiseHighest.bind(score.leaderboardId, score.value).run())
            return false;
        // Has to come after the insert, so that the new report is weighed against the ones already
        // waiting.
        const auto newest = dropUselessReports(score.playerId, queueing);
        // With 10 queued as 1 and 30 as 2, a new 20 queued as 3 lies between the two ends and is
        // dropped; the carrier is then 2, the newer of the two that stay.
        if (newest)
            carrier = newest->value(queuedItem(QStringLiteral("score"), score.leaderboardId, order));
        return newest.has_value();
    });
    if (!committed)
        return std::nullopt;
    // A score that raised nothing skips the sync and its wait for the disk.
    madeDurable(raised);
    return carrier;
}

std::optional<qint64> LeaderboardStore::recordAchievement(const LeaderboardAchievement &achievement,
                                                          Queueing queueing)
{
    bool raised = false;
    std::optional<qint64> carrier;
    const bool committed = database.transaction([&] {
        // The same route as a score, with the percent in place of the best and no order.
        const std::optional<bool> higher =
            keepHighestPercent(achievement.playerId, achievement.identifier, achievement.percentComplete);
        if (!higher)
            return false;
        raised = *higher;
        if (!statements->queueAchievement
                 .bind(achievement.playerId, achievement.identifier, achievement.percentComplete,
                       achievement.showsCompletionBanner, achievement.lastReportedDate)
                 .run())
            return false;
        const auto newest = dropUselessReports(achievement.playerId, queueing);
        // With 50 percent queued as 4, a new 30 percent queued as 5 is dropped and the carrier is
        // 4. The key is built without an order, as dropUselessReports builds it for achievements.
        if (newest)
            carrier = newest->value(queuedItem(QStringLiteral("achievement"), achievement.identifier, std::nullopt));
        return newest.has_value();
    });
    if (!committed)
        return std::nullopt;
    madeDurable(raised);
    return carrier;
}

QList<PendingReport> LeaderboardStore::pendingReports(const QString &playerId) const
{
    QList<PendingReport> reports;
    auto query = database.prepare(
        "SELECT sequence, kind, item_id, score_value, percent, shows_banner, reported_at "
        "FROM pending_report WHERE player_id = ?1 ORDER BY sequence");
    query.bind(playerId);
    while (query.next()) {
        // The item starts as an empty score and is replaced below by whichever kind the row holds.
        PendingReport report{query.integer(0), {}};
        const QDateTime date = query.date(6);
        // The table's check allows two kinds only, so whatever is not a score is an achievement.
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
    // Only the existence of the row matters, so no column is read.
    return database.prepare("SELECT 1 FROM pending_report WHERE sequence = ?1")
        .bind(sequence)
        .next();
}

bool LeaderboardStore::removePending(qint64 sequence)
{
    // Called from dropUselessReports it is part of the caller's transaction; called alone it is a
    // commit of its own, and neither way does it sync.
    return statements->forget.bind(sequence).run();
}

bool LeaderboardStore::clearAchievements(const QString &playerId)
{
    // One transaction, so the percents cannot go while their queued reports stay. Best scores and
    // queued scores are not touched.
    return madeDurable(database.transaction([&] {
        return database.prepare("DELETE FROM achievement WHERE player_id = ?1").bind(playerId).run()
            && database
                   .prepare("DELETE FROM pending_report WHERE player_id = ?1 "
                            "AND kind = 'achievement'")
                   .bind(playerId)
                   .run();
    }));
}

bool LeaderboardStore::adoptGuestReports(const QString &playerId)
{
    const QString guest = guestPlayerId();
    return madeDurable(database.transaction([&] {
        // Replaying the guest's queue rebuilds the guest's record on the
        // player's: nothing is sent without a signed-in player, so every
        // guest report is still queued or was dropped for one that beats it
        // either way.
        auto query = database.prepare(
            "SELECT kind, item_id, score_value, score_order, percent FROM pending_report "
            "WHERE player_id = ?1 ORDER BY sequence");
        query.bind(guest);
        while (query.next()) {
            // Both true and false carry on with the next report; only none, a failed write, stops.
            // At order 2, a guest's 120 replaces a player's best of 100, while a guest's 80 leaves
            // it.
            const std::optional<bool> kept = query.text(0) == QLatin1String("score")
                ? keepBest(playerId, query.text(1), query.integer(2), int(query.integer(3)))
                : keepHighestPercent(playerId, query.text(1), query.real(4));
            if (!kept)
                return false;
        }
        // A failed read ends the loop just as the last row does, so it is ruled out before the
        // queue changes hands. The reports keep their sequence numbers, and compaction comes after
        // the move because it must see the player's and the guest's reports together. Last, the
        // guest's own record is emptied, so the next guest starts from nothing.
        return !query.hasFailed()
            && database.prepare("UPDATE pending_report SET player_id = ?1 WHERE player_id = ?2")
                   .bind(playerId, guest)
                   .run()
            && dropUselessReports(playerId).has_value()
            && database.prepare("DELETE FROM best_score WHERE player_id = ?1").bind(guest).run()
            && database.prepare("DELETE FROM achievement WHERE player_id = ?1").bind(guest).run();
    }));
}

std::optional<bool> LeaderboardStore::keepBest(const QString &playerId, const QString &leaderboardId,
                                               qint64 value, int order)
{
    // No stored best counts as 0 here. The read and the write below belong together, so callers
    // run this inside their transaction.
    if (!beatsBest(value, bestScore(playerId, leaderboardId).value_or(0), order))
        return false;
    if (!database
             .prepare("INSERT OR REPLACE INTO best_score (player_id, leaderboard_id, value) "
                      "VALUES (?1, ?2, ?3)")
             .bind(playerId, leaderboardId, value)
             .run())
        return std::nullopt;
    return true;
}

std::optional<bool> LeaderboardStore::keepHighestPercent(const QString &playerId, const QString &achievementId,
                                                         double percent)
{
    // An equal percent changes nothing and so costs neither a write nor a sync.
    if (percent <= achievementPercent(playerId, achievementId))
        return false;
    // The update can overwrite without comparing, since the test above already found the new
    // percent higher.
    if (!database
             .prepare("INSERT INTO achievement (player_id, achievement_id, percent) "
                      "VALUES (?1, ?2, ?3) ON CONFLICT (player_id, achievement_id) "
                      "DO UPDATE SET percent = excluded.percent")
             .bind(playerId, achievementId, percent)
             .run())
        return std::nullopt;
    return true;
}

// Of the scores queued for one leaderboard and order, the lowest and the
// highest stay (a service ranking either way keeps one of them), and of an
// achievement the highest percent; among equal values the latest, so that
// what stays was made no earlier than what goes. The queue is read in the
// order it was made and sorted out here: it is a handful of reports, which
// SQLite's sorting would take far longer to set up for.
std::optional<QHash<QString, qint64>> LeaderboardStore::dropUselessReports(const QString &playerId,
                                                                           Queueing queueing)
{
    // What is known of one item while its reports are read: the sequence numbers and values at
    // both ends, and the last one seen.
    struct Ends
    {
        // True for scores only; of an achievement the lowest percent is of no use.
        bool keepsLowest = false;
        qint64 lowest = 0;
        double lowestValue = 0;
        qint64 highest = 0;
        double highestValue = 0;
        // Used only when the whole queue stays.
        qint64 latest = 0;
    };
    QHash<QString, Ends> items;
    QList<qint64> queued;
    SqliteStatement &query = statements->queue;
    query.bind(playerId);
    while (query.next()) {
        const qint64 sequence = query.integer(0);
        const QString kind = query.text(1);
        const bool isScore = kind == QLatin1String("score");
        // Scores are 32-bit, so a double holds every one exactly.
        const double value = isScore ? double(query.integer(4)) : query.real(5);
        const QString item = queuedItem(kind, query.text(2), isScore ? std::optional(query.integer(3)) : std::nullopt);
        queued.append(sequence);
        const auto found = items.find(item);
        if (found == items.end()) {
            // The first report of an item is its lowest, its highest and its latest at once.
            items.insert(item, {isScore, sequence, value, sequence, value, sequence});
            continue;
        }
        found->latest = sequence;
        // Equality moves the end to the later report. Scores 5, 9, 5, 7 queued as 1 to 4 end with
        // lowest 3 and highest 2, so 1 and 4 go.
        if (value <= found->lowestValue) {
            found->lowest = sequence;
            found->lowestValue = value;
        }
        if (value >= found->highestValue) {
            found->highest = sequence;
            found->highestValue = value;
        }
    }
    // Asked before the reset, while the statement still stands where this read ended.
    const bool read = !query.hasFailed();
    query.reset();
    if (!read)
        return std::nullopt;
    QSet<qint64> kept;
    QHash<QString, qint64> newest;
    // Nothing is dropped, so the carrier of a report just queued is that report itself.
    if (queueing == Queueing::Whole) {
        for (auto item = items.cbegin(); item != items.cend(); ++item)
            newest.insert(item.key(), item.value().latest);
        return newest;
    }
    for (auto item = items.cbegin(); item != items.cend(); ++item) {
        const Ends &ends = item.value();
        kept.insert(ends.highest);
        if (ends.keepsLowest)
            kept.insert(ends.lowest);
        // For scores either end may be the newer one: with lowest 3 and highest 2 this gives 3.
        newest.insert(item.key(), ends.keepsLowest ? std::max(ends.lowest, ends.highest) : ends.highest);
    }
    // Deleting waits until the queue is fully read and its statement reset. One failed delete
    // gives none, which the callers turn into a failed transaction.
    for (const qint64 sequence : std::as_const(queued)) {
        if (!kept.contains(sequence) && !removePending(sequence))
            return std::nullopt;
    }
    return newest;
}

// A change the record cannot rebuild is put on the disk before anyone hears
// it was made. Should the disk refuse, it still holds for this run and
// survives the game being killed.
bool LeaderboardStore::madeDurable(bool changed) const
{
    // With changed false the sync is not even tried. A failed sync is only logged, because the
    // commit itself already stands.
    if (changed && !database.syncCommits())
        qCWarning(lcServices, "A change to the leaderboard records could not be put on the disk; "
                              "a power cut may undo it");
    return changed;
}

std::optional<LeaderboardPlayer> LeaderboardStore::loadSignedInPlayer() const
{
    // The left join keeps a player who has no group row, where a plain join would find nobody
    // signed in; coalesce gives that player an empty code.
    auto query = database.prepare(
        "SELECT player_id, display_name, is_underage, coalesce(group_code, '') FROM signed_in_player "
        "LEFT JOIN signed_in_group USING (slot) WHERE slot = 1");
    if (!query.next())
        return std::nullopt;
    return LeaderboardPlayer{query.text(0), query.text(1), query.integer(2) != 0, query.text(3)};
}
