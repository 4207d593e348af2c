#include "Bundle.h"
#include "DeviceProfile.h"
#include "EmbeddedLeaderboardService.h"
#include "Game.h"
#include "LeaderboardClient.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "TempProfile.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The game on the fixture packs, started the way a player starts it.
class Navigation : public ::testing::Test
{
protected:
    void start()
    {
        game = std::make_unique<Game>(store, bundle, leaderboard, DeviceProfile::phone());
        game->start();
    }
    Screen *top() const { return game->window().topScreen(); }
    void tap(const QString &button)
    {
        auto *target = top()->findChild<QPushButton *>(button);
        ASSERT_TRUE(target) << button.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
    }
    bool storyOnScreen() const
    {
        return top()->objectName() == QLatin1String("storyScreen") && !top()->findChildren<QLineEdit *>().isEmpty();
    }

    TempProfile profile;
    SettingsStore store{profile.file(QStringLiteral("settings.sqlite"))};
    Bundle bundle{{fixturePath(QStringLiteral("packs"))}};
    LeaderboardClient leaderboard{profile.path(), std::make_unique<EmbeddedLeaderboardService>(profile.path())};
    std::unique_ptr<Game> game;
};

TEST_F(Navigation, ANewPackStartsAtItsFirstStory)
{
    start();
    store.setInteger(SettingsKeys::currentStoryCount, 2);
    store.synchronize();

    tap(QStringLiteral("pack1"));

    EXPECT_EQ(store.integerForKey(SettingsKeys::currentPack), 1);
    EXPECT_EQ(store.integerForKey(SettingsKeys::currentStoryCount), 0);
    SettingsStore onDisk(profile.file(QStringLiteral("settings.sqlite")));
    EXPECT_EQ(onDisk.integerForKey(SettingsKeys::currentStoryCount), 0) << "pack and story are durable together";
    EXPECT_TRUE(QTest::qWaitFor([&] { return storyOnScreen(); }, 3000));
}

TEST_F(Navigation, TheSamePackResumesAtTheStoryReached)
{
    start();
    store.setInteger(SettingsKeys::currentPack, 1);
    store.setInteger(SettingsKeys::currentStoryCount, 1);
    store.synchronize();

    tap(QStringLiteral("pack1"));

    EXPECT_EQ(store.integerForKey(SettingsKeys::currentStoryCount), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return storyOnScreen(); }, 3000));
    EXPECT_EQ(top()->findChildren<QLineEdit *>().size(), 3) << "story 1 of the fixture pack has three blanks";
}

TEST_F(Navigation, OnlyOpenPacksAreOffered)
{
    start();
    for (int pack = 1; pack <= 5; ++pack)
        EXPECT_EQ(top()->findChild<QPushButton *>(QStringLiteral("pack%1").arg(pack)) != nullptr, pack == 1) << pack;
}

TEST_F(Navigation, LevelSelectPutsThePackListOverTheStory)
{
    start();
    tap(QStringLiteral("pack1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return storyOnScreen(); }, 3000));
    Screen *story = top();

    tap(QStringLiteral("levelSelectButton"));

    EXPECT_EQ(top()->objectName(), QLatin1String("packSelectScreen"));
    EXPECT_EQ(top()->presentingViewController(), story);
    EXPECT_FALSE(story->isVisible());
}

} // namespace
