#include "BoardQueries.h"
#include "Boards.h"
#include "Challenges.h"
#include "LeaderboardStorage.h"
#include "Players.h"
#include "PostgresConnection.h"
#include "PostgresLeaderboardStorage.h"
#include "SqliteConnection.h"
#include "SqliteLeaderboardStorage.h"
#include "TestRecords.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

QDateTime utc(const char *iso)
{
    return QDateTime::fromString(QLatin1String(iso), Qt::ISODate);
}

// The server's rules over each real storage engine, with a clock the test
// sets.
class BoardStorage : public OnEveryEngine
{
protected:
    void SetUp() override
    {
        OnEveryEngine::SetUp();
        if (HasFatalFailure())
            return;
        QString problem;
        storage = records.openStorage(&problem);
        ASSERT_TRUE(storage) << qPrintable(problem);
        players = std::make_unique<Players>(*storage, [this] { return now; });
        boards = std::make_unique<Boards>(*storage, [this] { return now; });
    }

    QString sqlitePath() const
    {
        return QDir(records.filesFolder()).filePath(SqliteLeaderboardStorage::fileName());
    }

    PlayerRecord signIn(const QString &name)
    {
        const QByteArray secret = name.toUtf8();
        const Outcome<Players::SignedIn> signedIn = players->signIn({name, false, secret, secret, {}, {}});
        EXPECT_FALSE(signedIn.refusal.has_value()) << qPrintable(name);
        return signedIn.value.player;
    }

    void report(const PlayerRecord &player, const char *at, qint64 value)
    {
        now = utc(at);
        EXPECT_FALSE(boards->report(player, QStringLiteral("b"), value).refusal.has_value());
    }

    std::vector<std::pair<QString, qint64>> top(BoardPeriod period, const char *at)
    {
        now = utc(at);
        const Outcome<Boards::Page> page = boards->page({QStringLiteral("b"), period, false, false, 10}, {});
        EXPECT_FALSE(page.refusal.has_value());
        std::vector<std::pair<QString, qint64>> lines;
        for (const BoardLine &line : page.value.lines)
            lines.emplace_back(line.row.displayName, line.row.value);
        return lines;
    }

    std::unique_ptr<LeaderboardStorage> storage;
    QDateTime now = utc("2024-05-01T00:00:00Z");
    std::unique_ptr<Players> players;
    std::unique_ptr<Boards> boards;
};
QUORRIN_ON_EVERY_ENGINE(BoardStorage);

TEST_P(BoardStorage, EachPeriodRanksTheBestReportedWithinIt)
{
    const PlayerRecord ann = signIn(QStringLiteral("Ann"));
    const PlayerRecord bo = signIn(QStringLiteral("Bo"));
    report(ann, "2024-05-12T23:59:00Z", 50); // Sunday
    report(ann, "2024-05-13T00:01:00Z", 40); // Monday, the next week
    report(bo, "2024-05-13T09:00:00Z", 45);
    report(bo, "2024-05-14T09:00:00Z", 30); // Tuesday

    using Lines = std::vector<std::pair<QString, qint64>>;
    EXPECT_EQ(top(BoardPeriod::AllTime, "2024-05-14T10:00:00Z"), (Lines{{"Ann", 50}, {"Bo", 45}}));
    EXPECT_EQ(top(BoardPeriod::Week, "2024-05-14T10:00:00Z"), (Lines{{"Bo", 45}, {"Ann", 40}}));
    EXPECT_EQ(top(BoardPeriod::Day, "2024-05-14T10:00:00Z"), (Lines{{"Bo", 30}}));
    EXPECT_EQ(top(BoardPeriod::Day, "2024-05-13T23:00:00Z"), (Lines{{"Bo", 45}, {"Ann", 40}}));
    EXPECT_EQ(top(BoardPeriod::Week, "2024-05-12T23:59:30Z"), (Lines{{"Ann", 50}}));
    EXPECT_EQ(top(BoardPeriod::Week, "2024-05-20T00:00:00Z"), Lines{});
    EXPECT_EQ(top(BoardPeriod::AllTime, "2024-05-20T00:00:00Z"), (Lines{{"Ann", 50}, {"Bo", 45}}));
}

// Bests for many players, written straight into the records: the test is
// about how they are read. Player pNNNNN has NNNNN / 3.
void fillSqliteBoard(const QString &path, int players)
{
    SqliteConnection connection;
    ASSERT_TRUE(connection.open(path));
    const QByteArray fill = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO player (player_id, display_name, name_key, is_underage, device_key_hash, token_hash, "
        "group_code, is_hidden, created_at) SELECT printf('p%05d', i), printf('P%05d', i), printf('p%05d', i), 0, "
        "randomblob(32), randomblob(32), NULL, 0, '2024-05-01' FROM n; "
        "INSERT INTO board_best (leaderboard_id, period_key, player_id, value, reached_at, group_code, is_hidden) "
        "SELECT 'b', 'all', player_id, CAST(substr(player_id, 2) AS INTEGER) / 3, '2024-05-01T00:00:00.000Z', "
        "NULL, 0 FROM player;").arg(players).toLatin1();
    ASSERT_TRUE(connection.transaction([&] { return connection.execute(fill.constData()); }));
    ASSERT_TRUE(connection.execute("ANALYZE"));
}

void fillPostgresBoard(const QString &uri, int players)
{
    PostgresConnection connection(uri);
    QString problem;
    ASSERT_TRUE(connection.open(&problem)) << qPrintable(problem);
    const PostgresResult filled = connection.run(
        "INSERT INTO player (player_id, display_name, name_key, is_underage, device_key_hash, token_hash, "
        "created_at) SELECT 'p' || lpad(i::text, 5, '0'), 'P' || lpad(i::text, 5, '0'), "
        "'p' || lpad(i::text, 5, '0'), false, sha256(i::text::bytea), sha256(('t' || i)::bytea), now() "
        "FROM generate_series(1, $1) AS i",
        PostgresParameters(players));
    ASSERT_TRUE(filled.isOk()) << qPrintable(filled.errorMessage());
    const PostgresResult ranked = connection.execute(
        "INSERT INTO board_best (leaderboard_id, period_key, player_id, value, reached_at, group_code, is_hidden) "
        "SELECT 'b', 'all', player_id, substr(player_id, 2)::bigint / 3, '2024-05-01T00:00:00Z', NULL, false "
        "FROM player");
    ASSERT_TRUE(ranked.isOk()) << qPrintable(ranked.errorMessage());
    ASSERT_TRUE(connection.execute("VACUUM ANALYZE").isOk());
}

QStringList planOf(const SqliteConnection &connection, const QByteArray &sql)
{
    auto query = connection.prepare(("EXPLAIN QUERY PLAN " + sql).constData());
    QStringList steps;
    while (query.next())
        steps.append(query.text(3));
    EXPECT_FALSE(query.hasFailed()) << sql.constData();
    return steps;
}

const BoardSlice everyoneOnB{QStringLiteral("b"), QStringLiteral("all"), {}};
const BoardSlice groupOnB{QStringLiteral("b"), QStringLiteral("all"), QStringLiteral("ABCDEF")};

QString rankingIndexOf(const BoardSlice &slice)
{
    return slice.groupCode.isEmpty() ? QStringLiteral("board_best_ranked") : QStringLiteral("board_best_group_ranked");
}

void expectSqliteReadsIndexRanges(const QString &path)
{
    SqliteConnection reader;
    ASSERT_TRUE(reader.open(path));
    for (const BoardSlice &slice : {everyoneOnB, groupOnB}) {
        const BoardQueries queries(slice, BoardQueries::Numbering::Question);
        const QByteArray countAbove = SqliteLeaderboardStorage::countAboveStatement;
        const QByteArray around = queries.rowsAround(3);
        const QStringList aroundParts{QStringLiteral("SCAN ties"), QStringLiteral("SCAN beyond"), QStringLiteral("SCAN near"),
                                      QStringLiteral("SCAN up"), QStringLiteral("SCAN down")};
        for (const QByteArray &sql : {countAbove, queries.countTiesBefore(), queries.rowOf(), queries.rowsFromTop(3), around}) {
            const QStringList plan = planOf(reader, sql);
            const QString shown = plan.join(QLatin1Char('\n'));
            for (const QString &step : plan) {
                // The eight shifts of count_level are the levels of the
                // board's counts, and a neighbours' part is the few rows its
                // index range gave, not rows of a board.
                EXPECT_TRUE(!step.startsWith(QLatin1String("SCAN")) || step == QLatin1String("SCAN l")
                            || (sql == around && (aroundParts.contains(step) || step.startsWith(QLatin1String("SCAN (subquery-")))))
                    << qPrintable(step) << " in " << sql.constData();
                // Only the neighbours' few rows are put in order after they are read.
                EXPECT_TRUE(!step.contains(QLatin1String("TEMP B-TREE")) || sql == around)
                    << qPrintable(step) << " in " << sql.constData();
            }
            if (sql == countAbove)
                EXPECT_TRUE(shown.contains(QLatin1String("SEARCH c USING PRIMARY KEY (leaderboard_id=? AND "
                                                         "period_key=? AND scope=? AND shift=? AND bucket>? AND bucket<?)")))
                    << qPrintable(shown);
            else if (sql == queries.rowOf())
                EXPECT_TRUE(shown.contains(QLatin1String("board_best_"))) << qPrintable(shown);
            else
                EXPECT_TRUE(shown.contains(rankingIndexOf(slice))) << qPrintable(shown);
        }
    }
}

// PostgreSQL counts the rows above a value from the board's counts, and
// reads rows, and the ties before one, from the ranking indexes.
void expectPostgresReadsIndexRanges(const QString &uri)
{
    PostgresConnection reader(uri);
    QString problem;
    ASSERT_TRUE(reader.open(&problem)) << qPrintable(problem);
    const BoardRow row{QStringLiteral("p02000"), {}, 666, utc("2024-05-01T00:00:00Z")};
    for (const BoardSlice &slice : {everyoneOnB, groupOnB}) {
        const BoardQueries queries(slice, BoardQueries::Numbering::Dollar);
        const PostgresParameters sliceOnly(slice.leaderboardId, slice.periodKey, slice.groupCode);
        const PostgresParameters nextToRow =
            PostgresParameters(sliceOnly).add(row.value).add(row.reachedAt).add(row.playerId).add(3);
        const struct
        {
            QByteArray sql;
            PostgresParameters parameters;
            QString index;
        } statements[] = {
            {PostgresLeaderboardStorage::countAboveStatement, nextToRow, QStringLiteral("board_count_pkey")},
            {queries.countTiesBefore(), nextToRow, rankingIndexOf(slice)},
            {queries.rowOf(), PostgresParameters(sliceOnly).add(row.playerId), QStringLiteral("board_best_")},
            {queries.rowsFromTop(3), sliceOnly, rankingIndexOf(slice)},
            {queries.rowsAround(3), nextToRow, rankingIndexOf(slice)},
        };
        for (const auto &statement : statements) {
            const PostgresResult explained =
                reader.run(("EXPLAIN " + statement.sql).constData(), statement.parameters);
            ASSERT_TRUE(explained.isOk()) << qPrintable(explained.errorMessage());
            QStringList plan;
            for (int line = 0; line < explained.rowCount(); ++line)
                plan.append(explained.text(line, 0));
            const QString shown = plan.join(QLatin1Char('\n'));
            EXPECT_TRUE(shown.contains(statement.index)) << qPrintable(shown);
            EXPECT_FALSE(shown.contains(QLatin1String("Seq Scan on board_"))) << qPrintable(shown);
            // Rows come in board order from the index, never sorted afterwards
            // (a player's own row, found by its key, is the one row there
            // is), but for the few rows of a row's neighbours: each of the
            // four parts is read in board order from the index, then the
            // parts of each side are put in order, and both sides.
            const qsizetype sorts = shown.count(QLatin1String("Sort  ("));
            if (statement.sql == queries.rowsAround(3)) {
                EXPECT_EQ(sorts, 3) << qPrintable(shown);
                EXPECT_EQ(shown.count(statement.index), 4) << qPrintable(shown);
            } else if (statement.sql != queries.rowOf()) {
                EXPECT_EQ(sorts, 0) << qPrintable(shown);
            }
        }
    }
}

TEST_P(BoardStorage, ARankIsCountedFromTheBoardsCountsAndRowsFromIndexRangesNeverAScan)
{
    constexpr int players = 3000;
    if (GetParam() == StorageEngine::Sqlite)
        fillSqliteBoard(sqlitePath(), players);
    else
        fillPostgresBoard(records.databaseUri(), players);

    // Player p02000 has 666, as p01998 and p01999 have, and come before it;
    // the 1000 players from p02001 to p03000 have more.
    const BoardSlice &everyone = everyoneOnB;
    const Stored<BoardRow> row = storage->rowOf(everyone, QStringLiteral("p02000"));
    ASSERT_TRUE(row.isDone());
    EXPECT_EQ(row.value.value, 666);
    EXPECT_EQ(storage->placeOf(everyone, row.value).value.above, 1000);
    // i / 3 > v for i from 3v + 3 to 3000, at the edges of every width of
    // value a count may be kept in.
    for (const qint64 value : {0, 1, 14, 15, 16, 17, 255, 256, 257, 666, 4095, 999, 1000, 1001, 65536}) {
        const BoardRow first{{}, {}, value, utc("2024-05-01T00:00:00Z")};
        EXPECT_EQ(storage->placeOf(everyone, first).value.above, std::max<qint64>(0, players - 3 * value - 2)) << value;
    }
    EXPECT_EQ(storage->placeOf(everyone, row.value).value.before, 1002);
    PlayerRecord caller;
    caller.playerId = QStringLiteral("p02000");
    const Outcome<Boards::Page> page = boards->page({QStringLiteral("b"), BoardPeriod::AllTime, false, true, 3}, caller);
    ASSERT_FALSE(page.refusal.has_value());
    ASSERT_EQ(page.value.lines.size(), 3);
    const struct
    {
        QString playerId;
        qint64 rank;
    } expected[] = {{QStringLiteral("p01999"), 1001}, {QStringLiteral("p02000"), 1001}, {QStringLiteral("p01995"), 1004}};
    for (qsizetype i = 0; i < page.value.lines.size(); ++i) {
        EXPECT_EQ(page.value.lines[i].row.playerId, expected[i].playerId);
        EXPECT_EQ(page.value.lines[i].rank, expected[i].rank);
    }

    if (GetParam() == StorageEngine::Sqlite)
        expectSqliteReadsIndexRanges(sqlitePath());
    else
        expectPostgresReadsIndexRanges(records.databaseUri());
}

// The counts a rank is read from are kept by the database as bests rise,
// players are hidden and shown again and move between groups; the board's
// own rows, read in order, say what every count must be.
TEST_P(BoardStorage, RanksStayRightAsBestsRisePlayersHideAndGroupsChange)
{
    std::vector<PlayerRecord> everybody;
    for (int i = 0; i < 24; ++i)
        everybody.push_back(signIn(QStringLiteral("Player %1").arg(i)));
    const QStringList groups{QStringLiteral("GROUPA"), QStringLiteral("GROUPB")};
    for (const QString &code : groups)
        ASSERT_EQ(storage->addGroup(code, now), StorageStatus::Done);

    std::mt19937 random(20240501);
    const auto pick = [&](int below) { return int(random() % unsigned(below)); };
    for (int step = 0; step < 600; ++step) {
        const PlayerRecord &player = everybody[size_t(pick(int(everybody.size())))];
        switch (pick(10)) {
        case 0:
            ASSERT_EQ(storage->setHidden(player.nameKey, pick(2) == 0), StorageStatus::Done);
            break;
        case 1:
            ASSERT_EQ(storage->joinGroup(player.playerId, groups[pick(2)]), StorageStatus::Done);
            break;
        default: {
            // Mostly small values that tie and cross the small buckets, now
            // and then one far up the tree.
            const qint64 value = pick(8) == 0 ? qint64(random() % 2147483648U) : pick(300);
            now = now.addSecs(pick(2) * 3600 * 20);
            const ScoreReport report{player.playerId, QStringLiteral("b"), value, now, BoardPeriods::keysAt(now)};
            ASSERT_TRUE(storage->recordScore(report).isDone());
        }
        }
    }

    for (const QString &periodKey : BoardPeriods::keysAt(now)) {
        for (const QString &group : QStringList{QString()} + groups) {
            const BoardSlice slice{QStringLiteral("b"), periodKey, group};
            const Stored<QList<BoardRow>> rows = storage->rowsFromTop(slice, 100);
            ASSERT_TRUE(rows.isDone());
            for (qsizetype place = 0; place < rows.value.size(); ++place) {
                const BoardRow &row = rows.value[place];
                const auto above = std::count_if(rows.value.begin(), rows.value.end(),
                                                 [&](const BoardRow &other) { return other.value > row.value; });
                const Stored<BoardPlace> counted = storage->placeOf(slice, row);
                EXPECT_EQ(counted.value.above, above) << qPrintable(periodKey + group);
                EXPECT_EQ(counted.value.before, place) << qPrintable(periodKey + group);
            }
        }
    }
}

TEST_P(BoardStorage, AReportMeetsOnlyTheOpenChallengesItBeats)
{
    const PlayerRecord ann = signIn(QStringLiteral("Ann"));
    const PlayerRecord bo = signIn(QStringLiteral("Bo"));
    Challenges challenges(*storage, [this] { return now; });
    const auto dare = [&](qint64 score) {
        return challenges.issue(ann, {QStringLiteral("Bo"), QStringLiteral("b"), score, {}}).value.challengeId;
    };
    const QString low = dare(10);
    const QString middle = dare(20);
    const QString high = dare(30);
    EXPECT_EQ(boards->report(bo, QStringLiteral("b"), 20).value, QStringList{low});
    QStringList met = boards->report(bo, QStringLiteral("b"), 40).value;
    met.sort();
    QStringList expected{middle, high};
    expected.sort();
    EXPECT_EQ(met, expected);
    EXPECT_TRUE(boards->report(bo, QStringLiteral("b"), 50).value.isEmpty());
}

} // namespace
