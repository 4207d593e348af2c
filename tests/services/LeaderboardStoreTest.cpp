#include "LeaderboardStore.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct BeatCase
{
    const char *name;
    qint64 value;
    qint64 best;
    int order;
    bool beats;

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

const QDateTime when = QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0, 250), Qt::UTC);

TEST(LeaderboardStoreTest, QueueKeepsOrderAndSurvivesReopening)
{
    TempProfile profile;
    const QString path = profile.file(QStringLiteral("leaderboard.sqlite"));
    const LeaderboardScore score{QStringLiteral("board"), 12, QStringLiteral("p1"), when};
    const LeaderboardAchievement achievement{QStringLiteral("a"), 50.0, true, QStringLiteral("p1"), when};
    {
        LeaderboardStore store(path);
        EXPECT_TRUE(store.isPersistent());
        ASSERT_TRUE(store.recordScore(score, 0));
        ASSERT_TRUE(store.recordAchievement(achievement));
        EXPECT_TRUE(store.setSignedInPlayer(LeaderboardPlayer{"p1", "Ada", true}));
    }
    LeaderboardStore store(path);
    EXPECT_EQ(store.signedInPlayer(), (LeaderboardPlayer{"p1", "Ada", true}));
    EXPECT_EQ(store.bestScore("p1", "board"), 12);
    EXPECT_EQ(store.achievementPercent("p1", "a"), 50.0);
    const QList<PendingReport> pending = store.pendingReports("p1");
    ASSERT_EQ(pending.size(), 2);
    EXPECT_EQ(std::get<LeaderboardScore>(pending[0].item), score);
    EXPECT_EQ(std::get<LeaderboardAchievement>(pending[1].item), achievement);
    EXPECT_LT(pending[0].sequence, pending[1].sequence);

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
    store.recordScore({"low", -3, "p1", when}, 1);
    store.recordScore({"low", -4, guest, when}, 1);
    store.recordScore({"low", -2, guest, when}, 1);
    store.recordScore({"high", 3, guest, when}, 0);
    store.recordAchievement({"a", 70.0, false, guest, when});

    ASSERT_TRUE(store.adoptGuestReports("p1"));
    EXPECT_EQ(store.bestScore("p1", "low"), -4);
    EXPECT_EQ(store.bestScore("p1", "high"), 3);
    EXPECT_EQ(store.achievementPercent("p1", "a"), 70.0);
    EXPECT_EQ(store.pendingReports("p1").size(), 5);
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

    ASSERT_TRUE(store.clearAchievements("p1"));
    EXPECT_EQ(store.achievementPercent("p1", "a"), 0.0);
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
    store.recordScore({"low", 1, "p1", when}, 1);
    store.recordScore({"high", -1, "p1", when}, 0);
    EXPECT_FALSE(store.bestScore("p1", "low").has_value());
    EXPECT_FALSE(store.bestScore("p1", "high").has_value());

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
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage.repeated(200));
    }
    LeaderboardStore store(path);
    EXPECT_FALSE(store.isPersistent());
    ASSERT_TRUE(store.recordScore({"board", 8, "p1", when}, 0));
    EXPECT_EQ(store.bestScore("p1", "board"), 8);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage.repeated(200));
}

} // namespace
