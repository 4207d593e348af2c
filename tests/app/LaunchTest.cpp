#include "AlertView.h"
#include "BlankFinder.h"
#include "Bundle.h"
#include "DeviceProfile.h"
#include "EmbeddedLeaderboardService.h"
#include "Game.h"
#include "LeaderboardClient.h"
#include "LocalStoreLookups.h"
#include "PushBackend.h"
#include "QStringPrinter.h"
#include "QuorrinRun.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoryPack.h"
#include "TempProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPushButton>
#include <QTest>
#include <QtGui/qevent.h>

#include <gtest/gtest.h>

namespace {

QString stepName(AppDelegate::LaunchStep step)
{
    return QString::fromLatin1(QMetaEnum::fromType<AppDelegate::LaunchStep>().valueToKey(int(step)));
}

class Launch : public ::testing::Test
{
protected:
    QString storePath() const { return profile.file(SettingsStore::fileNameInProfile()); }

    TempProfile profile;
};

TEST_F(Launch, TheFirstLaunchWritesOneProgressKeyPerBlankOfTheShippedPacks)
{
    Game game(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
    keepStoreLookupsLocal(game);
    EXPECT_TRUE(game.appDelegate().applicationDidFinishLaunching());
    SettingsStore &store = game.store();

    // The blanks as the story screen counts them, in the text.
    qsizetype blanks = 0;
    for (int pack = 1; pack <= StoryPack::packCount; ++pack) {
        const std::optional<StoryPack> stories = StoryPack::load(pack, Bundle::shipped());
        ASSERT_TRUE(stories) << "pack " << pack << " ships";
        for (qsizetype s = 0; s < stories->count(); ++s) {
            const qsizetype inText = BlankFinder::findBlanks(stories->record(s).story()).size();
            blanks += inText;
            EXPECT_TRUE(store.valueForKey(SettingsKeys::progressKey(pack, s, inText)));
            EXPECT_FALSE(store.valueForKey(SettingsKeys::progressKey(pack, s, inText + 1)));
        }
    }
    const QStringList keys = store.keys();
    const auto progressKeys = std::count_if(keys.cbegin(), keys.cend(), [](const QString &key) {
        return key.startsWith(QLatin1String("gameProgressionPack"));
    });
    EXPECT_EQ(progressKeys, blanks);
    EXPECT_EQ(store.integerForKey(SettingsKeys::userMoney), 80);
}

// The leaderboard client is obtained at its own step of the launch, not when
// the game is put together.
TEST_F(Launch, StepsRunInOrderAndTheLeaderboardClientIsMadeAtItsOwn)
{
    QStringList journal;
    Game game(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone(), [&](const Profile &player) {
        journal.append(QStringLiteral("leaderboard client made"));
        return Game::embeddedLeaderboardClient(player);
    });
    keepStoreLookupsLocal(game);
    QObject::connect(&game.appDelegate(), &AppDelegate::launchStepStarted,
                     [&](AppDelegate::LaunchStep step) { journal.append(stepName(step)); });
    EXPECT_TRUE(journal.isEmpty());

    game.start();

    EXPECT_EQ(journal, (QStringList{QStringLiteral("RemoteNotificationHandOff"), QStringLiteral("NewGoalAlertPrepared"),
                                    QStringLiteral("GoalAchievedAlertPrepared"), QStringLiteral("GoalScanStart"),
                                    QStringLiteral("LeaderboardSetUp"),
                                    QStringLiteral("leaderboard client made"), QStringLiteral("AdNetworkAStart"),
                                    QStringLiteral("MoreGamesAppOpen"), QStringLiteral("RewardedVideoStart"),
                                    QStringLiteral("AnalyticsStart"), QStringLiteral("PushBackendSetUp"),
                                    QStringLiteral("RemoteNotificationRegistration"), QStringLiteral("AdNetworkBSetUp"),
                                    QStringLiteral("FirstRun")}));
    EXPECT_EQ(&game.leaderboardClient(), &game.leaderboardClient());
    EXPECT_EQ(journal.count(QStringLiteral("leaderboard client made")), 1) << "one client for the whole game";
    for (const QString &file : {LeaderboardClient::fileName(), EmbeddedLeaderboardService::fileName()})
        EXPECT_TRUE(QFileInfo::exists(profile.file(file))) << file.toStdString();
}

// Each service is started with what the game ships, and one whose setting
// the profile spoils stays off without holding up the others.
TEST_F(Launch, ServicesStartWithTheirSettingsAndABadOneStaysOff)
{
    QFile overrides(profile.file(ServiceSettings::fileName()));
    ASSERT_TRUE(overrides.open(QIODevice::WriteOnly));
    overrides.write("[Analytics]\napiKey=not-a-key\n");
    overrides.close();
    Game game(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
    keepStoreLookupsLocal(game);

    EXPECT_TRUE(game.appDelegate().applicationDidFinishLaunching());

    const OutsideServices &services = game.services();
    EXPECT_EQ(services.adNetworkA.applicationId().size(), 24);
    EXPECT_EQ(services.moreGames.appOpenCount(), 1);
    EXPECT_TRUE(services.rewardedVideo.isStarted());
    EXPECT_EQ(services.rewardedVideo.reward(), 10);
    EXPECT_FALSE(services.analytics.isStarted());
    EXPECT_EQ(services.adNetworkB.applicationId().size(), 9);
    EXPECT_EQ(services.adNetworkB.developerId().size(), 9);
    EXPECT_EQ(services.adNetworkB.audience().age, 16);
    EXPECT_EQ(services.adNetworkB.audience().gender, 0);
    EXPECT_FALSE(services.adNetworkB.showsReturnAd());
    EXPECT_TRUE(game.store().boolForKey(SettingsKeys::hasRunAppOnce)) << "the first run still ran";
}

// The launch reports the app opening once; each return from the
// background once more; each activation goes to the app events and clears
// the badge.
TEST_F(Launch, TheLifecycleReachesTheServices)
{
    Game game(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
    keepStoreLookupsLocal(game);
    game.start();
    const auto becomes = [](Qt::ApplicationState state) {
        QApplicationStateChangeEvent change(state);
        QCoreApplication::sendEvent(qApp, &change);
    };
    game.pushBackend().currentInstallation().setBadge(3);
    becomes(Qt::ApplicationActive);
    EXPECT_EQ(game.services().moreGames.appOpenCount(), 1);
    EXPECT_EQ(game.pushBackend().currentInstallation().badge(), 0);

    for (int trip = 0; trip < 2; ++trip) {
        becomes(Qt::ApplicationInactive);
        game.window().showMinimized();
        QTest::qWait(0);
        game.window().showNormal();
        QTest::qWait(0);
        becomes(Qt::ApplicationActive);
    }
    EXPECT_EQ(game.services().moreGames.appOpenCount(), 3);
    EXPECT_EQ(game.services().appEvents.activations(), 3);
}

// An alert asked for during the launch, before any screen exists, is seen
// over the first screen and answers the keyboard.
TEST_F(Launch, AnAlertShownBeforeTheFirstScreenIsOnTopOfIt)
{
    Game game(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
    keepStoreLookupsLocal(game);
    QPointer<AlertView> alert;
    QObject::connect(&game.appDelegate(), &AppDelegate::launchStepStarted, [&](AppDelegate::LaunchStep step) {
        if (step == AppDelegate::LaunchStep::LeaderboardSetUp)
            alert = AlertView::showNotice(QStringLiteral("New Goal!"), QString(), QStringLiteral("No Thanks"));
    });

    game.start();
    ASSERT_TRUE(game.window().rootViewController());
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isVisible());
    QWidget *under = game.window().childAt(game.window().rect().center());
    EXPECT_TRUE(under == alert || alert->isAncestorOf(under));

    QTest::keyClick(alert, Qt::Key_Escape);
    EXPECT_EQ(game.window().overlays().current(), nullptr);
}

TEST_F(Launch, AGarbledStoreIsSetAsideAndTheGameStarts)
{
    QFile garbled(storePath());
    ASSERT_TRUE(garbled.open(QIODevice::WriteOnly));
    garbled.write(QByteArray(4096, '\x5a'));
    garbled.close();

    Game game(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
    keepStoreLookupsLocal(game);
    game.start();

    const QString aside = game.store().setAsidePath();
    ASSERT_FALSE(aside.isEmpty());
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(4096, '\x5a')) << "the old file is kept as it was";
    EXPECT_EQ(game.store().integerForKey(SettingsKeys::userMoney), 80) << "a fresh store was started";

    // The player can open the free pack and read its first story.
    QTest::mouseClick(game.window().findChild<QPushButton *>(QStringLiteral("playButton")), Qt::LeftButton);
    auto *pack1 = game.window().findChild<QPushButton *>(QStringLiteral("pack1"));
    ASSERT_TRUE(pack1);
    QTest::mouseClick(pack1, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !game.window().findChildren<QLineEdit *>().isEmpty(); }, 3000));
}

// What the game still holds when it ends is saved, without anybody asking.
TEST_F(Launch, TheGameSavesWhatItHoldsWhenItEnds)
{
    {
        Game game(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
        keepStoreLookupsLocal(game);
        game.start();
        game.store().setInteger(SettingsKeys::userMoney, 1234);
    }
    EXPECT_EQ(SettingsStore(storePath()).integerForKey(SettingsKeys::userMoney), 1234);
}

TEST(PlayCommand, WithoutADisplayItSaysWhatToDoInOneSentence)
{
    TempProfile profile;
    const QuorrinRun run = runQuorrin({QStringLiteral("--profile"), profile.path()}, withoutADisplay(), 10000);

    EXPECT_EQ(run.exitCode, 1);
    const QString error = run.err.trimmed();
    EXPECT_TRUE(error.contains(QLatin1String("display"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("xvfb-run"))) << error.toStdString();
    EXPECT_EQ(error.count(QLatin1Char('\n')), 0) << error.toStdString();
    EXPECT_FALSE(error.contains(QLatin1String("plugin"))) << error.toStdString();
}

} // namespace
