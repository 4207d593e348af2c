#include "GameCenterIds.h"
#include "LeaderboardWaits.h"
#include "LogCapture.h"
#include "QStringPrinter.h"
#include "TitleScreenHarness.h"

#include <gtest/gtest.h>

namespace {

const QString noPlayer = QStringLiteral("No GameCenter player found.");

TEST(TitleScreenTest, OfflineShowsNoPlayerAndSaysWhyInTheDetailLine)
{
    TitleScreenHarness screen;
    screen.service->setReachable(false);
    screen.open();

    EXPECT_EQ(screen.text(QStringLiteral("navigationPrompt")), QStringLiteral("GameCenter Unavailable"));
    EXPECT_EQ(screen.text(QStringLiteral("actionBarLabel")), noPlayer);
    EXPECT_EQ(screen.text(QStringLiteral("statusDetailLabel")), LeaderboardError::offlineDomain());
    EXPECT_EQ(screen.text(QStringLiteral("playerName")), QStringLiteral("Guest"));
    EXPECT_TRUE(screen.title->findChild<QLabel *>(QStringLiteral("playerPicture"))->pixmap().isNull());
    EXPECT_EQ(screen.overlay(), nullptr) << "no sign-in is offered without the service";
}

TEST(TitleScreenTest, PlayerBlockForEachKindOfPlayer)
{
    struct Case
    {
        bool underage;
        QString status;
        QString line;
        bool photo;
    };
    const Case cases[] = {
        {true, QStringLiteral("Player is underage"), QStringLiteral("Underage player, Ada, signed in."), false},
        {false, QStringLiteral("Player is not underage and is signed-in"), QStringLiteral("Ada signed in."), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.underage ? "underage" : "not underage");
        TitleScreenHarness screen;
        ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada"), c.underage));
        screen.open();

        // The availability callback ran the player block last.
        EXPECT_EQ(screen.text(QStringLiteral("navigationPrompt")), QStringLiteral("GameCenter Available"));
        EXPECT_EQ(screen.text(QStringLiteral("statusDetailLabel")),
                  QStringLiteral("Game Center is online, the current player is logged in, and this app is setup."));
        EXPECT_EQ(screen.text(QStringLiteral("playerName")), QStringLiteral("Ada"));
        EXPECT_EQ(screen.text(QStringLiteral("playerStatus")), c.status);
        EXPECT_EQ(screen.text(QStringLiteral("actionBarLabel")), c.line);
        EXPECT_EQ(!screen.title->findChild<QLabel *>(QStringLiteral("playerPicture"))->pixmap().isNull(), c.photo);
    }
}

TEST(TitleScreenTest, AppearingSaysNotUnderageUntilTheAvailabilityCallback)
{
    TitleScreenHarness screen;
    ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada")));
    screen.window = std::make_unique<ScreenWindow>(screen.device);
    auto title = std::make_unique<TitleScreen>(screen.store, screen.coins, screen.bundle, *screen.leaderboard,
                                               screen.rating, screen.moreGames, screen.device);
    screen.title = title.get();
    screen.window->setRootViewController(std::move(title));
    screen.window->show();

    EXPECT_EQ(screen.text(QStringLiteral("playerStatus")), QStringLiteral("Player is not underage"));
    screen.settle();
    EXPECT_EQ(screen.text(QStringLiteral("playerStatus")), QStringLiteral("Player is not underage and is signed-in"));
}

TEST(TitleScreenTest, ReportAchievementTwice)
{
    TitleScreenHarness screen;
    ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada")));
    screen.open();
    const LogCapture log;
    LeaderboardClient &client = *screen.leaderboard;

    screen.click(QStringLiteral("reportAchievementButton"));
    EXPECT_EQ(client.achievementProgress(GameCenterIds::firstAchievement), 100.0);
    EXPECT_EQ(client.achievementProgress(GameCenterIds::secondAchievement), 50.0);
    EXPECT_TRUE(LogCapture::contains(
        QStringLiteral("Achievement One Progress: 100.000000 | Achievement Two Progress: 50.000000")));
    // The last report sent is the second achievement's.
    EXPECT_EQ(screen.text(QStringLiteral("actionBarLabel")),
              QStringLiteral("Reported achievement with 50.0 percent completed"));

    screen.click(QStringLiteral("reportAchievementButton"));
    EXPECT_EQ(client.achievementProgress(GameCenterIds::firstAchievement), 100.0);
    EXPECT_EQ(client.achievementProgress(GameCenterIds::secondAchievement), 100.0);
    EXPECT_EQ(screen.text(QStringLiteral("actionBarLabel")),
              QStringLiteral("Reported achievement with 100.0 percent completed"));
}

TEST(TitleScreenTest, ReportScoreReportsOneMoreThanTheBest)
{
    TitleScreenHarness screen;
    ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada")));
    screen.open();

    screen.title->reportScore();
    EXPECT_EQ(screen.text(QStringLiteral("actionBarLabel")), QStringLiteral("Score recorded."));
    screen.settle();
    EXPECT_EQ(screen.leaderboard->bestScore(GameCenterIds::playerScoresLeaderboard), 1);
    EXPECT_EQ(screen.text(QStringLiteral("actionBarLabel")), QStringLiteral("Reported leaderboard score: 1"));

    screen.click(QStringLiteral("reportScoreButton"));
    EXPECT_EQ(screen.leaderboard->bestScore(GameCenterIds::playerScoresLeaderboard), 2);
}

TEST(TitleScreenTest, OfflineReportsAreSavedForUpload)
{
    struct Case
    {
        QString button;
        QString line;
    };
    const Case cases[] = {
        {QStringLiteral("reportScoreButton"), QStringLiteral("Score saved for upload to GameCenter.")},
        {QStringLiteral("reportAchievementButton"), QStringLiteral("Achievement saved for upload to GameCenter.")},
        {QStringLiteral("loadChallengesButton"), LeaderboardError::offlineDomain()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.button));
        TitleScreenHarness screen;
        screen.service->setReachable(false);
        screen.open();
        screen.click(c.button);
        EXPECT_EQ(screen.text(QStringLiteral("actionBarLabel")), c.line);
    }
}

TEST(TitleScreenTest, LoadChallengesWhileAvailableLogsThem)
{
    TitleScreenHarness screen;
    ASSERT_TRUE(signInAndWait(*screen.leaderboard, QStringLiteral("Ada")));
    screen.open();
    const LogCapture log;

    screen.click(QStringLiteral("loadChallengesButton"));
    EXPECT_EQ(screen.text(QStringLiteral("actionBarLabel")), QStringLiteral("Loaded GameCenter challenges. Check log."));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("GC Challenges: () | Error: (null)")));
}

TEST(TitleScreenTest, EachTapOnMoreStoriesAsksForTheMoreGamesPageOnce)
{
    TitleScreenHarness screen;
    screen.service->setReachable(false);
    screen.open();
    for (int tap = 1; tap <= 2; ++tap) {
        screen.click(QStringLiteral("moreButton"));
        EXPECT_EQ(screen.moreGames.contentRequestCount(QStringLiteral("more_stories")), tap);
        ASSERT_NE(screen.overlay(), nullptr);
        EXPECT_EQ(screen.overlay()->objectName(), QStringLiteral("moreGamesPage"));
        ASSERT_TRUE(screen.tap(QStringLiteral("Close")));
        EXPECT_EQ(screen.overlay(), nullptr);
    }
}

} // namespace
