/*
 * Turns storage calls into SQL on one PostgresConnection and maps the outcomes to StorageStatus.
 * Most writes are a single statement, which PostgreSQL commits as one transaction; signing in may
 * also write a photo, so addPlayer() and renewSignIn() open a PostgresTransaction. Board reads
 * take their SQL from BoardQueries and their parameters from sliceParameters() and
 * rowParameters(), whose order must match its numbering. open() has to succeed first, because it
 * brings up to date the schema that the statements rely on.
 */
#include "PostgresLeaderboardStorage.h"

#include "BoardNeighbours.h"
#include "BoardQueries.h"
#include "PostgresMigrations.h"
#include "PostgresTransaction.h"

namespace {

// playerIn() reads these columns by position, so the two must change together. The coalesce turns
// a NULL group into the empty code that PlayerRecord uses for no group. The text ends at WHERE for
// the caller to add its condition.
const char selectPlayer[] = "SELECT player_id, display_name, name_key, is_underage, device_key_hash, "
                            "coalesce(group_code, ''), is_hidden FROM player WHERE ";

// Reads row 0 without a check, so the caller must have seen at least one row.
PlayerRecord playerIn(const PostgresResult &result)
{
    return {result.text(0, 0),  result.text(0, 1), result.text(0, 2),  result.truth(0, 3),
            result.bytes(0, 4), result.text(0, 5), result.truth(0, 6)};
}

// Fills $1 to $3. The empty group code is sent as it is, since it stands for the board of
// everyone.
PostgresParameters sliceParameters(const BoardSlice &slice)
{
    return PostgresParameters(slice.leaderboardId, slice.periodKey, slice.groupCode);
}

// Adds $4 to $6, the three keys that give a row its place in board order; placeOf() and
// rowsAround() both count on this order.
PostgresParameters rowParameters(const BoardSlice &slice, const BoardRow &row)
{
    return sliceParameters(slice).add(row.value).add(row.reachedAt).add(row.playerId);
}

StorageStatus doneIf(bool succeeded)
{
    return succeeded ? StorageStatus::Done : StorageStatus::Failed;
}

BoardQueries queriesFor(const BoardSlice &slice)
{
    return BoardQueries(slice, BoardQueries::Numbering::Dollar);
}

} // namespace

// At each shift, the buckets after the value's own within the bucket one
// shift up: at most 15, read in index order, which the LIMIT makes the
// planner's choice on a small board as on a large one.
const char PostgresLeaderboardStorage::countAboveStatement[] =
    "SELECT coalesce(sum(above.best_count), 0) FROM generate_series(0, 28, 4) AS l (shift) "
    "CROSS JOIN LATERAL (SELECT c.best_count FROM board_count c "
    "WHERE c.leaderboard_id = $1 AND c.period_key = $2 AND c.scope = $3 AND c.shift = l.shift "
    "AND c.bucket > ($4 >> l.shift) AND c.bucket < ((($4 >> l.shift) >> 4) + 1) << 4 "
    "ORDER BY c.bucket LIMIT 15) AS above";

PostgresLeaderboardStorage::PostgresLeaderboardStorage(const QString &uri)
    : connection(uri)
{
}

bool PostgresLeaderboardStorage::open(QString *problem)
{
    // Migrations run only on an open connection, and problem tells of whichever step failed.
    return connection.open(problem) && PostgresMigrations::bringUpToDate(connection, problem);
}

bool PostgresLeaderboardStorage::answers()
{
    // Goes through run(), so it may connect again first. When the server has gone since the last
    // call, this call fails and a later one reconnects.
    return connection.run("SELECT 1").isOk();
}

// The condition must match one player at most, since only the first row is read. An empty Stored
// has the status Failed, which keeps a database error apart from Absent.
Stored<PlayerRecord> PostgresLeaderboardStorage::playerWhere(const char *sql, const PostgresParameters &key)
{
    const PostgresResult result = connection.run(sql, key);
    if (!result.isOk())
        return {};
    if (result.rowCount() == 0)
        return {StorageStatus::Absent, {}};
    return {StorageStatus::Done, playerIn(result)};
}

Stored<PlayerRecord> PostgresLeaderboardStorage::playerWithNameKey(const QString &nameKey)
{
    static const QByteArray sql = QByteArray(selectPlayer) + "name_key = $1";
    return playerWhere(sql.constData(), PostgresParameters(nameKey));
}

Stored<PlayerRecord> PostgresLeaderboardStorage::playerWithToken(const QByteArray &tokenHash)
{
    static const QByteArray sql = QByteArray(selectPlayer) + "token_hash = $1";
    return playerWhere(sql.constData(), PostgresParameters(tokenHash));
}

// Judges a statement by whether it gives back a row, so a write passed here needs RETURNING or a
// closing SELECT. The caller says what no row means: Conflict for an insert that gave way, Absent
// for a row not found.
StorageStatus PostgresLeaderboardStorage::oneRow(const char *sql, const PostgresParameters &parameters,
                                                 StorageStatus none)
{
    const PostgresResult result = connection.run(sql, parameters);
    if (!result.isOk())
        return StorageStatus::Failed;
    return result.rowCount() > 0 ? StorageStatus::Done : none;
}

StorageStatus PostgresLeaderboardStorage::addPlayer(const SignInRecord &signIn)
{
    const PlayerRecord &player = signIn.player;
    // Player and photo are kept together: commit() is reached only when both inserts have
    // succeeded.
    PostgresTransaction transaction(connection);
    if (!transaction.isOpen())
        return StorageStatus::Failed;
    // Only a taken name_key is turned into no row, and so into Conflict. A clash on any other
    // unique column is an SQL error and comes back as Failed.
    const StorageStatus added = oneRow(
        "INSERT INTO player (player_id, display_name, name_key, is_underage, device_key_hash, token_hash, "
        "created_at) VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (name_key) DO NOTHING RETURNING player_id",
        PostgresParameters(player.playerId, player.displayName, player.nameKey, player.isUnderage,
                           player.deviceKeyHash, signIn.tokenHash, signIn.at),
        StorageStatus::Conflict);
    if (added != StorageStatus::Done)
        return added;
    if (!signIn.photoPng.isEmpty()
        && !connection.run("INSERT INTO player_photo (player_id, png) VALUES ($1, $2)",
                           PostgresParameters(player.playerId, signIn.photoPng))
                .isOk())
        return StorageStatus::Failed;
    return doneIf(transaction.commit());
}

StorageStatus PostgresLeaderboardStorage::renewSignIn(const SignInRecord &signIn)
{
    const PlayerRecord &player = signIn.player;
    PostgresTransaction transaction(connection);
    if (!transaction.isOpen())
        return StorageStatus::Failed;
    // The device key is checked in the UPDATE itself, so no other write can slip in between check
    // and change. An unknown player and a wrong device key both match no row and give the same
    // Absent.
    const StorageStatus renewed =
        oneRow("UPDATE player SET token_hash = $1, is_underage = $2 "
               "WHERE player_id = $3 AND device_key_hash = $4 RETURNING player_id",
               PostgresParameters(signIn.tokenHash, player.isUnderage, player.playerId, player.deviceKeyHash),
               StorageStatus::Absent);
    if (renewed != StorageStatus::Done)
        return renewed;
    // An empty photo skips this statement and leaves the stored one; a new photo replaces it, or
    // is added if there was none.
    if (!signIn.photoPng.isEmpty()
        && !connection.run("INSERT INTO player_photo (player_id, png) VALUES ($1, $2) "
                           "ON CONFLICT (player_id) DO UPDATE SET png = excluded.png",
                           PostgresParameters(player.playerId, signIn.photoPng))
                .isOk())
        return StorageStatus::Failed;
    return doneIf(transaction.commit());
}

// PostgreSQL runs a data-modifying WITH part to its end even when nothing reads from it, so
// bests_set takes effect. With an unknown name key player_set is empty, the comparison is with
// NULL, no best is touched, and the closing SELECT gives no row.
StorageStatus PostgresLeaderboardStorage::setHidden(const QString &nameKey, bool hidden)
{
    // One statement, so one transaction: the player and every best of theirs.
    return oneRow("WITH player_set AS (UPDATE player SET is_hidden = $1 WHERE name_key = $2 RETURNING player_id), "
                  "bests_set AS (UPDATE board_best SET is_hidden = $1 "
                  "WHERE player_id = (SELECT player_id FROM player_set)) "
                  "SELECT player_id FROM player_set",
                  PostgresParameters(hidden, nameKey), StorageStatus::Absent);
}

Stored<QByteArray> PostgresLeaderboardStorage::photo(const QString &playerId)
{
    // The join applies the player's hidden flag, so a hidden player and one without a photo look
    // the same to the caller.
    const PostgresResult result = connection.run(
        "SELECT png FROM player_photo JOIN player USING (player_id) WHERE player_id = $1 AND NOT is_hidden",
        PostgresParameters(playerId));
    if (!result.isOk())
        return {};
    if (result.rowCount() == 0)
        return {StorageStatus::Absent, {}};
    return {StorageStatus::Done, result.bytes(0, 0)};
}

// A taken code returns no row instead of raising an error, which is how oneRow() tells Conflict
// from Failed.
StorageStatus PostgresLeaderboardStorage::addGroup(const QString &joinCode, const QDateTime &at)
{
    return oneRow("INSERT INTO player_group (join_code, created_at) VALUES ($1, $2) "
                  "ON CONFLICT (join_code) DO NOTHING RETURNING join_code",
                  PostgresParameters(joinCode, at), StorageStatus::Conflict);
}

StorageStatus PostgresLeaderboardStorage::groupExists(const QString &joinCode)
{
    return oneRow("SELECT 1 FROM player_group WHERE join_code = $1", PostgresParameters(joinCode),
                  StorageStatus::Absent);
}

// The EXISTS matters: without it an unknown code would set the group of all the player's bests to
// NULL. The closing SELECT looks only at the group, so the status tells whether the group exists,
// not whether a player row was changed.
StorageStatus PostgresLeaderboardStorage::joinGroup(const QString &playerId, const QString &joinCode)
{
    // One statement: the player moves with every best of theirs, or not at
    // all when there is no such group.
    return oneRow("WITH joined AS (UPDATE player SET group_code = g.join_code FROM player_group g "
                  "WHERE g.join_code = $1 AND player.player_id = $2 RETURNING g.join_code), "
                  "bests_moved AS (UPDATE board_best SET group_code = (SELECT join_code FROM joined) "
                  "WHERE player_id = $2 AND EXISTS (SELECT 1 FROM joined)) "
                  "SELECT 1 FROM player_group WHERE join_code = $1",
                  PostgresParameters(joinCode, playerId), StorageStatus::Absent);
}

// A stored best of 500 stays, with its time, when 400 or 500 is reported; 501 replaces both value
// and time. In the same way a challenge with score 500 is met by 501 but not by 500. The period
// keys must be distinct, because PostgreSQL refuses to update one row twice in a single upsert. A
// new best copies the player's group and hidden flag, which is why joinGroup() and setHidden()
// must change board_best along with player.
Stored<QStringList> PostgresLeaderboardStorage::recordScore(const ScoreReport &report)
{
    // One statement, so one round trip and one transaction: the report kept,
    // the bests of its periods raised where it is higher (a best's time is
    // when its value was first reached), the challenges it beats met.
    const PostgresResult result = connection.run(
        "WITH kept AS (INSERT INTO score_report (player_id, leaderboard_id, value, reported_at) "
        "VALUES ($1, $2, $3, $4)), "
        "raised AS (INSERT INTO board_best (leaderboard_id, period_key, player_id, value, reached_at, group_code, "
        "is_hidden) SELECT $2, period.key, p.player_id, $3, $4, p.group_code, p.is_hidden "
        "FROM player p CROSS JOIN unnest($5::text[]) AS period(key) WHERE p.player_id = $1 "
        "ON CONFLICT (leaderboard_id, period_key, player_id) DO UPDATE SET "
        "value = excluded.value, reached_at = excluded.reached_at WHERE excluded.value > board_best.value) "
        "UPDATE challenge SET met_at = $4 WHERE receiver_id = $1 AND leaderboard_id = $2 AND met_at IS NULL "
        "AND score < $3 RETURNING challenge_id",
        PostgresParameters(report.playerId, report.leaderboardId, report.value, report.reportedAt,
                           report.periodKeys));
    if (!result.isOk())
        return {};
    // Each returned row is a challenge met by this report; no rows is an ordinary result and gives
    // Done with an empty list.
    QStringList met;
    for (int row = 0; row < result.rowCount(); ++row)
        met.append(result.text(row, 0));
    return {StorageStatus::Done, met};
}

Stored<BoardRow> PostgresLeaderboardStorage::rowOf(const BoardSlice &slice, const QString &playerId)
{
    const Stored<QList<BoardRow>> rows = boardRows(queriesFor(slice).rowOf(), sliceParameters(slice).add(playerId));
    if (!rows.isDone())
        return {};
    // A successful query without rows is Absent; the failed one has been returned above.
    if (rows.value.isEmpty())
        return {StorageStatus::Absent, {}};
    return {StorageStatus::Done, rows.value.first()};
}

Stored<BoardPlace> PostgresLeaderboardStorage::placeOf(const BoardSlice &slice, const BoardRow &row)
{
    // countAboveStatement adds up ranges that do not overlap. For the value 100, shift 0 reads
    // buckets 101 to 111, shift 4 reads 7 to 15 (values 112 to 255), shift 8 reads 1 to 15 (values
    // 256 to 4095), and so on up to shift 28. Both counts come from one statement and so from one
    // snapshot: with 3 rows above and 2 ties before, the place is above 3, before 5.
    const PostgresResult result = connection.run(
        BoardQueries::placeOf(countAboveStatement, queriesFor(slice).countTiesBefore()).constData(),
        rowParameters(slice, row));
    if (!result.isOk() || result.rowCount() != 1)
        return {};
    return {StorageStatus::Done, {result.integer(0, 0), result.integer(0, 1)}};
}

// Expects player id, display name, value and time as the first four columns. The side column is
// read only when the caller passes sides, which then gains one entry for each row, in the same
// order, so both lists can be walked by one index.
Stored<QList<BoardRow>> PostgresLeaderboardStorage::boardRows(const QByteArray &sql,
                                                              const PostgresParameters &parameters, QList<int> *sides)
{
    const PostgresResult result = connection.run(sql.constData(), parameters);
    if (!result.isOk())
        return {};
    QList<BoardRow> rows;
    for (int row = 0; row < result.rowCount(); ++row) {
        rows.append({result.text(row, 0), result.text(row, 1), result.integer(row, 2), result.dateTime(row, 3)});
        if (sides)
            sides->append(int(result.integer(row, BoardQueries::sideColumn)));
    }
    return {StorageStatus::Done, rows};
}

Stored<QList<BoardRow>> PostgresLeaderboardStorage::rowsFromTop(const BoardSlice &slice, int count)
{
    // The count is part of the SQL text, and run() prepares by text, so each different count
    // leaves another prepared statement on the connection.
    return boardRows(queriesFor(slice).rowsFromTop(count), sliceParameters(slice));
}

// Both sides come from one statement and so from the same state of the board. A count of 3 gives
// at most 6 rows, and sides records for each whether it stands before (0) or after (1).
Stored<RowsAround> PostgresLeaderboardStorage::rowsAround(const BoardSlice &slice, const BoardRow &row, int count)
{
    QList<int> sides;
    return BoardNeighbours::split(boardRows(queriesFor(slice).rowsAround(count), rowParameters(slice, row), &sides),
                                  sides);
}

Stored<double> PostgresLeaderboardStorage::raiseAchievement(const QString &playerId,
                                                            const AchievementRecord &achievement)
{
    // With 60 stored and 40 reported, greatest() keeps 60 and RETURNING hands back that 60. The
    // report time is taken from the new report either way.
    const PostgresResult result = connection.run(
        "INSERT INTO achievement AS a (player_id, achievement_id, percent, reported_at) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (player_id, achievement_id) DO UPDATE SET percent = greatest(a.percent, excluded.percent), "
        "reported_at = excluded.reported_at RETURNING percent",
        PostgresParameters(playerId, achievement.achievementId, achievement.percent, achievement.reportedAt));
    // The upsert inserts or updates, so success means exactly one row.
    if (!result.isOk() || result.rowCount() != 1)
        return {};
    return {StorageStatus::Done, result.real(0, 0)};
}

Stored<QList<AchievementRecord>> PostgresLeaderboardStorage::achievements(const QString &playerId)
{
    // Ordered by id so that repeated reads list the achievements alike; a player with none gets
    // Done and an empty list.
    const PostgresResult result = connection.run("SELECT achievement_id, percent, reported_at FROM achievement "
                                                 "WHERE player_id = $1 ORDER BY achievement_id",
                                                 PostgresParameters(playerId));
    if (!result.isOk())
        return {};
    QList<AchievementRecord> achievements;
    for (int row = 0; row < result.rowCount(); ++row)
        achievements.append({result.text(row, 0), result.real(row, 1), result.dateTime(row, 2)});
    return {StorageStatus::Done, achievements};
}

StorageStatus PostgresLeaderboardStorage::resetAchievements(const QString &playerId)
{
    // Deleting no rows is a success too, so a player without achievements also gets Done.
    return doneIf(connection.run("DELETE FROM achievement WHERE player_id = $1", PostgresParameters(playerId)).isOk());
}

StorageStatus PostgresLeaderboardStorage::addChallenge(const ChallengeRecord &challenge)
{
    // The issuer's name is not written, because challengesReceived() joins it from player. Nor is
    // met_at, which recordScore() fills in when the challenge is beaten.
    return doneIf(connection
                      .run("INSERT INTO challenge (challenge_id, issuer_id, receiver_id, leaderboard_id, score, "
                           "message, issued_at) VALUES ($1, $2, $3, $4, $5, $6, $7)",
                           PostgresParameters(challenge.challengeId, challenge.issuerId, challenge.receiverId,
                                              challenge.leaderboardId, challenge.score, challenge.message,
                                              challenge.issuedAt))
                      .isOk());
}

Stored<QList<ChallengeRecord>> PostgresLeaderboardStorage::challengesReceived(const QString &playerId)
{
    // The name is the issuer's current one, and a challenge whose issuer has no player row is left
    // out by the join. The id settles the order of challenges issued at the same moment.
    const PostgresResult result = connection.run(
        "SELECT c.challenge_id, c.issuer_id, p.display_name, c.leaderboard_id, c.score, c.message, c.issued_at, "
        "c.met_at FROM challenge c JOIN player p ON p.player_id = c.issuer_id WHERE c.receiver_id = $1 "
        "ORDER BY c.issued_at DESC, c.challenge_id",
        PostgresParameters(playerId));
    if (!result.isOk())
        return {};
    QList<ChallengeRecord> challenges;
    // The receiver is the playerId asked for, not a selected column, so from leaderboardId on the
    // column numbers run one behind the record's fields.
    for (int row = 0; row < result.rowCount(); ++row)
        challenges.append({result.text(row, 0), result.text(row, 1), result.text(row, 2), playerId,
                           result.text(row, 3), result.integer(row, 4), result.text(row, 5),
                           result.dateTime(row, 6), result.dateTime(row, 7)});
    return {StorageStatus::Done, challenges};
}
