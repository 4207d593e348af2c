#include "AlertView.h"
#include "Bundle.h"
#include "DeviceProfile.h"
#include "EmbeddedLeaderboardService.h"
#include "Game.h"
#include "GameCenterIds.h"
#include "LeaderboardClient.h"
#include "LeaderboardWaits.h"
#include "LocalStoreLookups.h"
#include "OverlayButtons.h"
#include "OverlayLayer.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "TempProfile.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The game on the fixture packs, started the way a player starts it.
std::unique_ptr<Game> startGame(const TempProfile &profile)
{
    auto game = std::make_unique<Game>(Profile(profile.path()), Bundle({fixturePath(QStringLiteral("packs"))}),
                                       DeviceProfile::phone());
    keepStoreLookupsLocal(*game);
    game->start();
    // Nobody is signed in: the title screen offers the sign-in first.
    QPushButton *notNow = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        notNow = game->window().findChild<QPushButton *>(QStringLiteral("signInNotNow"));
        return notNow && notNow->isVisible();
    }));
    if (notNow)
        QTest::mouseClick(notNow, Qt::LeftButton);
    return game;
}

void tap(Game &game, const QString &button);

// From the title screen to the pack list, as the player goes to play.
std::unique_ptr<Game> startPlaying(const TempProfile &profile)
{
    auto game = startGame(profile);
    tap(*game, QStringLiteral("playButton"));
    return game;
}

void tap(Game &game, const QString &button)
{
    auto *target = game.window().topScreen()->findChild<QPushButton *>(button);
    ASSERT_TRUE(target) << button.toStdString();
    QTest::mouseClick(target, Qt::LeftButton);
}

bool storyOnScreen(Game &game)
{
    Screen *top = game.window().topScreen();
    return top->objectName() == QLatin1String("storyScreen") && !top->findChildren<QLineEdit *>().isEmpty();
}

class Navigation : public ::testing::Test
{
protected:
    void start() { game = startPlaying(profile); }
    SettingsStore &store() { return game->store(); }
    Screen *top() const { return game->window().topScreen(); }

    TempProfile profile;
    std::unique_ptr<Game> game;
};

TEST_F(Navigation, ANewPackStartsAtItsFirstStory)
{
    start();
    store().setInteger(SettingsKeys::currentStoryCount, 2);
    store().synchronize();

    tap(*game, QStringLiteral("pack1"));

    EXPECT_EQ(store().integerForKey(SettingsKeys::currentPack), 1);
    EXPECT_EQ(store().integerForKey(SettingsKeys::currentStoryCount), 0);
    SettingsStore onDisk(profile.file(SettingsStore::fileNameInProfile()));
    EXPECT_EQ(onDisk.integerForKey(SettingsKeys::currentStoryCount), 0) << "pack and story are durable together";
    EXPECT_TRUE(QTest::qWaitFor([&] { return storyOnScreen(*game); }, 3000));
}

TEST_F(Navigation, TheSamePackResumesAtTheStoryReached)
{
    start();
    store().setInteger(SettingsKeys::currentPack, 1);
    store().setInteger(SettingsKeys::currentStoryCount, 1);
    store().synchronize();

    tap(*game, QStringLiteral("pack1"));

    EXPECT_EQ(store().integerForKey(SettingsKeys::currentStoryCount), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return storyOnScreen(*game); }, 3000));
    EXPECT_EQ(top()->findChildren<QLineEdit *>().size(), 3) << "story 1 of the fixture pack has three blanks";
}

// Every screen the title leads to has an obvious way back to it.
TEST_F(Navigation, ThePlayerCanAlwaysGoBackToTheTitle)
{
    game = startGame(profile);
    Screen *title = top();
    ASSERT_EQ(title->objectName(), QLatin1String("titleScreen"));

    for (const QString &button : {QStringLiteral("playButton"), QStringLiteral("settingsButton")}) {
        tap(*game, button);
        ASSERT_NE(top(), title) << button.toStdString();
        tap(*game, QStringLiteral("backButton"));
        EXPECT_EQ(top(), title) << button.toStdString();
        EXPECT_TRUE(title->isVisible());
    }

    // From a story, Level Select leads to the pack list and back from there.
    tap(*game, QStringLiteral("playButton"));
    tap(*game, QStringLiteral("pack1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return storyOnScreen(*game); }, 3000));
    tap(*game, QStringLiteral("levelSelectButton"));
    tap(*game, QStringLiteral("backButton"));
    EXPECT_EQ(top(), title);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(game->window().findChildren<Screen *>().size(), 1);
}

TEST_F(Navigation, LevelSelectPutsThePackListOverTheStory)
{
    start();
    tap(*game, QStringLiteral("pack1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return storyOnScreen(*game); }, 3000));
    Screen *story = top();

    tap(*game, QStringLiteral("levelSelectButton"));

    EXPECT_EQ(top()->objectName(), QLatin1String("packSelectScreen"));
    EXPECT_EQ(top()->presentingViewController(), story);
    EXPECT_FALSE(story->isVisible());
}

TEST_F(Navigation, ThePackCompleteAlertLeadsToThePackList)
{
    start();
    store().setInteger(SettingsKeys::currentPack, 1);
    store().setInteger(SettingsKeys::currentStoryCount, 2);
    tap(*game, QStringLiteral("pack1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return storyOnScreen(*game); }, 3000));
    Screen *story = top();

    auto *blank = story->findChild<QLineEdit *>(QStringLiteral("blank1"));
    game->window().activateWindow();
    QTest::mouseClick(blank, Qt::LeftButton);
    QTest::keyClicks(blank, QStringLiteral("Dog"));
    auto *alert = qobject_cast<AlertView *>(game->window().overlays().current());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), QLatin1String("Story Complete"));
    QPushButton *levelSelect = buttonTitled(alert, QStringLiteral("Level Select"));
    ASSERT_TRUE(levelSelect);
    QTest::mouseClick(levelSelect, Qt::LeftButton);

    EXPECT_EQ(top()->objectName(), QLatin1String("packSelectScreen"));
    EXPECT_EQ(top()->presentingViewController(), story);
    EXPECT_TRUE(store().boolForKey(SettingsKeys::packIsComplete(1)));
}

// Two games in one process, on one profile as two windows of one player
// would be: each opens its screens in its own window, both record their
// scores, and either can go first.
TEST(TwoGames, ShareAProfileAndKeepToTheirOwnWindows)
{
    TempProfile profile;
    auto first = startPlaying(profile);
    auto second = startPlaying(profile);
    for (Game *game : {first.get(), second.get()}) {
        tap(*game, QStringLiteral("pack1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return storyOnScreen(*game); }, 3000));
        tap(*game, QStringLiteral("levelSelectButton"));
        EXPECT_EQ(game->window().topScreen()->objectName(), QLatin1String("packSelectScreen"));
    }

    ASSERT_TRUE(signInAndWait(first->leaderboardClient(), QStringLiteral("Ada")));
    ASSERT_TRUE(signInAndWait(second->leaderboardClient(), QStringLiteral("Ada")));
    first->leaderboardClient().reportScore(1, GameCenterIds::highScoresLeaderboard, 1);
    ASSERT_TRUE(waitForReports(first->leaderboardClient()));
    second->leaderboardClient().reportScore(2, GameCenterIds::highScoresLeaderboard, 1);
    ASSERT_TRUE(waitForReports(second->leaderboardClient()));
    const QString playerId = first->leaderboardClient().localPlayer().value().playerId;
    first.reset();
    second->leaderboardClient().reportScore(3, GameCenterIds::highScoresLeaderboard, 1);
    ASSERT_TRUE(waitForReports(second->leaderboardClient()));
    second.reset();

    QList<qint64> recorded;
    for (const LeaderboardScore &score : EmbeddedLeaderboardService(profile.path()).submittedScores(playerId))
        recorded.append(score.value);
    EXPECT_EQ(recorded, (QList<qint64>{1, 2, 3}));
}

} // namespace
