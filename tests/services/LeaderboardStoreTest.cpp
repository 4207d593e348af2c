/*
 * Drives LeaderboardStore over a SQLite file in a TempProfile and checks what it queues, drops,
 * remembers and still holds after reopening. Reports go in through recordScore and
 * recordAchievement and are read back through the queue, the bests, the percents and the device's
 * highest score. The queued helper flattens a player's queue into short strings, so one comparison
 * covers both content and order. Two tables carry the rule for beating a best and the rule for
 * thinning the queue. Where a test has both a profile and a store, the profile is declared first,
 * so the store is destroyed before it.
 */
#include "LeaderboardStore.h"
#include "QStringPrinter.h"
#include "SqliteConnection.h"
#include "TempProfile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct BeatCase
{
    const char *name;
    qint64 value;
    qint64 best;
    // With 0 the greater value is the better one, with 1 the smaller.
    int order;
    bool beats;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
    // instead of the struct's raw bytes.
    friend void PrintTo(const BeatCase &sample, std::ostream *out) { *out << sample.name; }
};

class LeaderboardBeatsBestTest : public ::testing::TestWithParam<BeatCase>
{
};

TEST_P(LeaderboardBeatsBestTest, ComparesByOrder)
{
    const BeatCase &sample = GetParam();
    EXPECT_EQ(LeaderboardStore::beatsBest(sample.value, sample.best, sample.order), sample.beats);
}

// Both orders are tried above, below and at a best of 5; a tie loses in both, so the comparison
// has to be strict. The last row uses 0, which a missing best counts as: -1 beats it for order 1.
// The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeaderboardBeatsBestTest,
    ::testing::Values(BeatCase{"GreaterBeatsForOrder0", 6, 5, 0, true},
                      BeatCase{"SmallerLosesForOrder0", 4, 5, 0, false},
                      BeatCase{"EqualLosesForOrder0", 5, 5, 0, false},
                      BeatCase{"SmallerBeatsForOrder1", 4, 5, 1, true},
                      BeatCase{"GreaterLosesForOrder1", 6, 5, 1, false},
                      BeatCase{"EqualLosesForOrder1", 5, 5, 1, false},
                      BeatCase{"NegativeBeatsZeroForOrder1", -1, 0, 1, true}),
    [](const auto &info) { return std::string(info.param.name); });

// The same instant as the reported_at text that the grown-queue test inserts by hand. UTC keeps it
// independent of the machine's time zone.
const QDateTime when = QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0, 250), Qt::UTC);

// The player's queue as "item value" for scores and "item percent%" for
// achievements, oldest first.
QStringList queued(const LeaderboardStore &store, const QString &playerId)
{
    QStringList items;
    // Nothing is sorted here: the order of the strings is the order pendingReports gives, which is
    // what the callers compare.
    for (const PendingReport &report : store.pendingReports(playerId)) {
        // The item is a variant, and get_if gives null for the kind it does not hold. A whole
        // percent prints without decimals, so 50.0 becomes "a 50%".
        if (const auto *score = std::get_if<LeaderboardScore>(&report.item))
            items.append(QStringLiteral("%1 %2").arg(score->leaderboardId).arg(score->value));
        else if (const auto *achievement = std::get_if<LeaderboardAchievement>(&report.item))
            items.append(QStringLiteral("%1 %2%").arg(achievement->identifier).arg(achievement->percentComplete));
    }
    return items;
}

// One report of a coalescing case: a score on a leaderboard with its order,
// or, with order -1, an achievement at a percent.
struct Report
{
    const char *item;
    // A double serves both kinds; for a score it is cast to qint64, which is exact for the small
    // whole numbers of the table.
    double value;
    // Rows such as {"b", 5} leave it out and so rank greater values first.
    int order = 0;
};

struct CoalescingCase
{
    const char *name;
    QList<Report> reports;
    // Written in the format of queued(), for example "b 3" or "a 50%".
    QStringList expectedQueue;

    friend void PrintTo(const CoalescingCase &sample, std::ostream *out) { *out << sample.name; }
};

class LeaderboardCoalescingTest : public ::testing::TestWithParam<CoalescingCase>
{
};

// Reports made while the service cannot take them: what waits is what the
// service can still use, in the order it was made.
TEST_P(LeaderboardCoalescingTest, KeepsWhatTheServiceCanStillUseInOrder)
{
    TempProfile profile;
    LeaderboardStore store(profile.file(QStringLiteral("leaderboard.sqlite")));
    for (const Report &report : GetParam().reports) {
        // A negative order only selects the kind and never reaches the store; 0 and 1 are passed
        // on with the score.
        const auto sequence = report.order < 0
            ? store.recordAchievement({report.item, report.value, true, "p1", when})
            : store.recordScore({report.item, qint64(report.value), "p1", when}, report.order);
        // This has to end the test on failure, since the next line dereferences the optional.
        ASSERT_TRUE(sequence);
        // Asked right after each report, before a later one can displace it. In Order0 the final 7
        // lies between the queued 3 and 9 and is not kept, yet the sequence returned for it must
        // be pending: it belongs to a report that stayed.
        EXPECT_TRUE(store.isPending(*sequence)) << "the report's carrier is queued";
    }
    EXPECT_EQ(queued(store, "p1"), GetParam().expectedQueue);
}

// In Order0 the 5 goes once 3 and 9 surround it, and 3 stands first because it was made first. In
// LeaderboardsAndOrdersApart the two "b 1" are different entries: one is the low end of order 0,
// whose 2 falls between 1 and 3, the other is the single report of order 1. Achievements keep one
// entry per identifier instead of two: 10, 50, 30 leaves 50, and a repeated 100 moves behind the
// score made in between.
INSTANTIATE_TEST_SUITE_P(
    Queues, LeaderboardCoalescingTest,
    ::testing::Values(
        // The best by the order and the other extreme stay, the ones between go.
        CoalescingCase{"Order0", {{"b", 5}, {"b", 3}, {"b", 9}, {"b", 7}}, {"b 3", "b 9"}},
        CoalescingCase{"Order1", {{"b", -5, 1}, {"b", -3, 1}, {"b", -9, 1}, {"b", -7, 1}}, {"b -3", "b -9"}},
        // The game's own score, growing by one: the first and the latest.
        CoalescingCase{"RisingScore", {{"b", 1, 1}, {"b", 2, 1}, {"b", 3, 1}, {"b", 4, 1}}, {"b 1", "b 4"}},
        CoalescingCase{"EqualScoresKeepOne", {{"b", 4}, {"b", 4}, {"b", 4}}, {"b 4"}},
        CoalescingCase{"LeaderboardsAndOrdersApart",
                       {{"b", 1}, {"c", 10}, {"b", 1, 1}, {"b", 2}, {"c", 20}, {"b", 3}, {"c", 30}},
                       {"b 1", "c 10", "b 1", "b 3", "c 30"}},
        CoalescingCase{"AchievementsKeepTheHighestPercent",
                       {{"a", 10, -1}, {"a", 50, -1}, {"a", 30, -1}},
                       {"a 50%"}},
        CoalescingCase{"ARepeatedAchievementMovesToItsLatest",
                       {{"a", 100, -1}, {"b", 1}, {"a", 100, -1}},
                       {"b 1", "a 100%"}},
        CoalescingCase{"AchievementsApart", {{"a", 10, -1}, {"x", 20, -1}, {"a", 30, -1}}, {"x 20%", "a 30%"}},
        CoalescingCase{"KindsKeepTheirPlaces",
                       {{"b", 1, 1}, {"a", 100, -1}, {"b", 2, 1}, {"b", 3, 1}},
                       {"b 1", "a 100%", "b 3"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Another player's queue is theirs: nothing of it is dropped for p1's.
TEST(LeaderboardStoreTest, PlayersQueueApart)
{
    TempProfile profile;
    LeaderboardStore store(profile.file(QStringLiteral("leaderboard.sqlite")));
    // Both players report on the same leaderboard with the same order, in turns, so only the
    // player id separates the queues. Each loses its own middle report, 2 and 20.
    for (const qint64 value : {1, 2, 3}) {
        store.recordScore({"b", value, "p1", when}, 1);
        store.recordScore({"b", value * 10, "p2", when}, 1);
    }
    EXPECT_EQ(queued(store, "p1"), QStringList({"b 1", "b 3"}));
    EXPECT_EQ(queued(store, "p2"), QStringList({"b 10", "b 30"}));
}

// A queue an earlier build let grow is cut down by the next report.
TEST(LeaderboardStoreTest, AQueueGrownByAnEarlierBuildShrinksWithTheNextReport)
{
    TempProfile profile;
    const QString path = profile.file(QStringLiteral("leaderboard.sqlite"));
    // The temporary store creates the file and its tables, and is destroyed at the end of the
    // statement, before the second connection writes.
    LeaderboardStore(path).recordScore({"b", 1, "p1", when}, 1);
    {
        SqliteConnection earlierBuild;
        ASSERT_TRUE(earlierBuild.open(path));
        // Inserting directly bypasses the thinning in recordScore. The recursion yields 2 to 500,
        // which is 499 rows, and with the 1 already there makes 500. The columns must match the
        // table the store creates.
        ASSERT_TRUE(earlierBuild.execute(
            "WITH RECURSIVE n(v) AS (SELECT 2 UNION ALL SELECT v + 1 FROM n WHERE v < 500) "
            "INSERT INTO pending_report (player_id, kind, item_id, score_value, score_order, reported_at) "
            "SELECT 'p1', 'score', 'b', v, 1, '2024-05-01T12:00:00.250Z' FROM n"));
    }
    LeaderboardStore store(path);
    // Opening alone removes nothing; the queue is still at its full length until a report is
    // recorded.
    ASSERT_EQ(store.pendingReports("p1").size(), 500);
    // 501 becomes the new upper end and 1 stays the lower, so the 499 rows between them go at
    // once.
    store.recordScore({"b", 501, "p1", when}, 1);
    EXPECT_EQ(queued(store, "p1"), QStringList({"b 1", "b 501"}));
}

// What the game compares its own score with: the highest any player made
// on this device, sent or not, which no lower report brings down.
TEST(LeaderboardStoreTest, HighestReportedScoreIsTheDevicesAndOnlyRises)
{
    TempProfile profile;
    const QString path = profile.file(QStringLiteral("leaderboard.sqlite"));
    {
        LeaderboardStore store(path);
        // Before any report the answer is empty, not 0.
        EXPECT_FALSE(store.highestReportedScore("b").has_value());
        store.recordScore({"b", 7, "p1", when}, 1);
        // Highest means the greatest number whatever the order: 7 and 9 are both recorded with
        // order 1, which ranks smaller values first, and 9 is still the one expected.
        store.recordScore({"b", 9, LeaderboardStore::guestPlayerId(), when}, 1);
        const auto sent = store.pendingReports(LeaderboardStore::guestPlayerId());
        ASSERT_EQ(sent.size(), 1);
        // Takes the 9 out of the queue as if it had been sent; the highest must not depend on the
        // queue.
        store.removePending(sent.front().sequence);
        store.recordScore({"b", 1, "p2", when}, 0);
        store.recordScore({"c", 3, "p1", when}, 0);
    }
    // A new store on the same path, so the values have to come from the file.
    LeaderboardStore store(path);
    EXPECT_EQ(store.highestReportedScore("b"), 9);
    EXPECT_EQ(store.highestReportedScore("c"), 3);
}

TEST(LeaderboardStoreTest, QueueKeepsOrderAndSurvivesReopening)
{
    TempProfile profile;
    const QString path = profile.file(QStringLiteral("leaderboard.sqlite"));
    const LeaderboardScore score{QStringLiteral("board"), 12, QStringLiteral("p1"), when};
    const LeaderboardAchievement achievement{QStringLiteral("a"), 50.0, true, QStringLiteral("p1"), when};
    {
        // The inner scope closes this store before the second one opens the file.
        LeaderboardStore store(path);
        EXPECT_TRUE(store.isPersistent());
        ASSERT_TRUE(store.recordScore(score, 0));
        ASSERT_TRUE(store.recordAchievement(achievement));
        EXPECT_TRUE(store.setSignedInPlayer(LeaderboardPlayer{"p1", "Ada", true}));
    }
    LeaderboardStore store(path);
    // The extra parentheses keep the commas of the braced value from being read as macro
    // arguments.
    EXPECT_EQ(store.signedInPlayer(), (LeaderboardPlayer{"p1", "Ada", true}));
    EXPECT_EQ(store.bestScore("p1", "board"), 12);
    EXPECT_EQ(store.achievementPercent("p1", "a"), 50.0);
    const QList<PendingReport> pending = store.pendingReports("p1");
    ASSERT_EQ(pending.size(), 2);
    // std::get throws when the variant holds the other kind, so these two lines also check that
    // the score comes before the achievement.
    EXPECT_EQ(std::get<LeaderboardScore>(pending[0].item), score);
    EXPECT_EQ(std::get<LeaderboardAchievement>(pending[1].item), achievement);
    EXPECT_LT(pending[0].sequence, pending[1].sequence);

    // Removal goes by sequence and takes one report; the achievement behind it keeps waiting.
    EXPECT_TRUE(store.removePending(pending[0].sequence));
    EXPECT_FALSE(store.isPending(pending[0].sequence));
    EXPECT_TRUE(store.isPending(pending[1].sequence));
    EXPECT_TRUE(store.pendingReports("p2").isEmpty());
}

TEST(LeaderboardStoreTest, GuestReportsReplayOntoThePlayer)
{
    TempProfile profile;
    LeaderboardStore store(profile.file(QStringLiteral("leaderboard.sqlite")));
    const QString guest = LeaderboardStore::guestPlayerId();
    // p1 already has a best and a queued report on "low", so the adoption has to merge there; on
    // "high" and "a" it has nothing to merge with.
    store.recordScore({"low", -3, "p1", when}, 1);
    store.recordScore({"low", -4, guest, when}, 1);
    store.recordScore({"low", -2, guest, when}, 1);
    store.recordScore({"high", 3, guest, when}, 0);
    store.recordAchievement({"a", 70.0, false, guest, when});

    // For order 1 the guest's -4 beats p1's -3 and becomes the best. On "high" p1 has no best, and
    // 3 beats the 0 that stands for it.
    ASSERT_TRUE(store.adoptGuestReports("p1"));
    EXPECT_EQ(store.bestScore("p1", "low"), -4);
    EXPECT_EQ(store.bestScore("p1", "high"), 3);
    EXPECT_EQ(store.achievementPercent("p1", "a"), 70.0);
    // The player's own -3 lies between the guest's -4 and -2, which the
    // service ranks either way: it goes.
    EXPECT_EQ(queued(store, "p1"), QStringList({"low -4", "low -2", "high 3", "a 70%"}));
    // The reports are moved, not copied: the guest keeps no queue, no best on "low" and no percent
    // for "a".
    EXPECT_TRUE(store.pendingReports(guest).isEmpty());
    EXPECT_FALSE(store.bestScore(guest, "low").has_value());
    EXPECT_EQ(store.achievementPercent(guest, "a"), 0.0);
}

TEST(LeaderboardStoreTest, ClearingAchievementsLeavesScores)
{
    TempProfile profile;
    LeaderboardStore store(profile.file(QStringLiteral("leaderboard.sqlite")));
    store.recordScore({"board", 1, "p1", when}, 0);
    store.recordAchievement({"a", 100.0, true, "p1", when});
    store.recordAchievement({"a", 30.0, false, "p2", when});

    // Both the percent and the queued achievement of p1 go, while p1's score stays queued and p2's
    // 30 is untouched.
    ASSERT_TRUE(store.clearAchievements("p1"));
    EXPECT_EQ(store.achievementPercent("p1", "a"), 0.0);
    // Asserted first because front() on an empty list is undefined.
    ASSERT_EQ(store.pendingReports("p1").size(), 1);
    EXPECT_TRUE(std::holds_alternative<LeaderboardScore>(store.pendingReports("p1").front().item));
    EXPECT_EQ(store.achievementPercent("p2", "a"), 30.0);
}

// A player with no best has a best of 0, which only a report that beats 0
// replaces.
TEST(LeaderboardStoreTest, NoBestCountsAsZero)
{
    TempProfile profile;
    LeaderboardStore store(profile.file(QStringLiteral("leaderboard.sqlite")));
    // 1 does not beat 0 when smaller is better, nor does -1 when greater is better, so neither
    // report leaves a best behind.
    store.recordScore({"low", 1, "p1", when}, 1);
    store.recordScore({"high", -1, "p1", when}, 0);
    EXPECT_FALSE(store.bestScore("p1", "low").has_value());
    EXPECT_FALSE(store.bestScore("p1", "high").has_value());

    // With the signs swapped both reports beat 0 and are stored.
    store.recordScore({"low", -1, "p1", when}, 1);
    store.recordScore({"high", 1, "p1", when}, 0);
    EXPECT_EQ(store.bestScore("p1", "low"), -1);
    EXPECT_EQ(store.bestScore("p1", "high"), 1);
}

TEST(LeaderboardStoreTest, UnusableFileIsLeftAloneAndRecordsStayInMemory)
{
    TempProfile profile;
    const QString path = profile.file(QStringLiteral("leaderboard.sqlite"));
    const QByteArray garbage("this is not a database, and it is somebody's file\n");
    {
        // The scope closes the file, which flushes it, before the store tries to open it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // About ten thousand bytes, well beyond SQLite's 100-byte header, so the file is neither
        // empty nor too short to be judged by its content.
        file.write(garbage.repeated(200));
    }
    LeaderboardStore store(path);
    EXPECT_FALSE(store.isPersistent());
    // Recording still hands out a sequence, and the best is answered from memory.
    ASSERT_TRUE(store.recordScore({"board", 8, "p1", when}, 0));
    EXPECT_EQ(store.bestScore("p1", "board"), 8);

    // Read while the store is still alive and after a report, so the comparison covers both
    // opening and recording.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage.repeated(200));
}

} // namespace
