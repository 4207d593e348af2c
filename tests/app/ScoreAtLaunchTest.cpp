#include "EmbeddedLeaderboardService.h"
#include "FixtureGame.h"
#include "LeaderboardClient.h"
#include "LeaderboardReports.h"
#include "LeaderboardWaits.h"
#include "QStringPrinter.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

struct LaunchCase
{
    const char *name;
    int reportsKept;   // the answers 1 to reportsKept left their report in the leaderboard's records
    qint32 storeScore; // the score the store holds
    QList<qint64> expectedAtTheService;

    friend void PrintTo(const LaunchCase &sample, std::ostream *out) { *out << sample.name; }
};

class ScoreAtLaunch : public ::testing::TestWithParam<LaunchCase>
{
};

QList<qint64> scoresAtTheService(const TempProfile &profile, const QString &playerId)
{
    QList<qint64> values;
    for (const LeaderboardScore &score : EmbeddedLeaderboardService(profile.path()).submittedScores(playerId))
        values.append(score.value);
    return values;
}

// A kill or a power cut may take the latest score report, which the game
// writes once the answer is done and without waiting for the disk, but never
// the score the answers committed to the store: the launch makes the lost
// report again, once, and makes none that was not lost.
TEST_P(ScoreAtLaunch, TheServiceGetsTheStoresScoreOnce)
{
    const LaunchCase &sample = GetParam();
    TempProfile profile;
    {
        LeaderboardClient before(profile.path(), std::make_unique<EmbeddedLeaderboardService>(profile.path()));
        LeaderboardReports reports(before);
        for (qint32 score = 1; score <= sample.reportsKept; ++score)
            reports.reportScore(score);
        SettingsStore store(profile.file(SettingsStore::fileNameInProfile()));
        store.setInteger(SettingsKeys::userScore, sample.storeScore);
        ASSERT_TRUE(store.synchronize());
    }
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        auto game = startFixtureGame(profile);
        LeaderboardClient &leaderboard = game->leaderboardClient();
        if (launch == 1) {
            ASSERT_TRUE(signInAndWait(leaderboard, QStringLiteral("Ada")));
        }
        QCoreApplication::processEvents();
        const QString playerId = leaderboard.localPlayer().value_or(LeaderboardPlayer{}).playerId;
        EXPECT_EQ(scoresAtTheService(profile, playerId), sample.expectedAtTheService);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreAtLaunch,
    ::testing::Values(LaunchCase{"NoneLost", 3, 3, {1, 3}},
                      LaunchCase{"TheLatestLost", 3, 5, {1, 5}},
                      LaunchCase{"EveryOneLost", 0, 4, {4}},
                      LaunchCase{"AnotherGameReportedAhead", 3, 2, {1, 3}},
                      LaunchCase{"NothingToReport", 0, 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
