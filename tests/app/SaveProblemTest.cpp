#include "AlertView.h"
#include "Bundle.h"
#include "CoinBalance.h"
#include "DeviceProfile.h"
#include "Game.h"
#include "LocalStoreLookups.h"
#include "PrivateMount.h"
#include "SaveProblemNotice.h"
#include "TempProfile.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

QList<AlertView *> saveProblemAlerts(Game &game)
{
    QList<AlertView *> alerts = game.window().findChildren<AlertView *>();
    alerts.removeIf([](const AlertView *alert) { return alert->title() != SaveProblemNotice::title; });
    return alerts;
}

qint32 savedBalance(const TempProfile &profile)
{
    return SettingsStore(profile.file(SettingsStore::fileNameInProfile())).integerForKey("userMoneyKEY");
}

// Started on a full disk, the game shows the player's coins, tells them
// once that progress cannot be saved, keeps what they earn, and saves it all
// once there is room again.
TEST(SaveProblem, ThePlayerIsToldOnceAndNothingIsLostWhenSavingComesBack)
{
    TempProfile profile;
    PrivateMount mounts;
    if (!mounts.whyNot().isEmpty())
        GTEST_SKIP() << qPrintable(mounts.whyNot());
    ASSERT_TRUE(mounts.mountSmallDisk(profile.path(), 32 << 20)) << qPrintable(mounts.whyNot());
    {
        Game firstLaunch(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
        keepStoreLookupsLocal(firstLaunch);
        firstLaunch.start();
        ASSERT_EQ(firstLaunch.coins().change(20), 100);
    }
    ASSERT_GT(mounts.fillSmallDisk(), 0);
    {
        Game game(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
        keepStoreLookupsLocal(game);
        game.start();
        EXPECT_EQ(game.coins().balance(), 100);
        EXPECT_EQ(game.coins().change(20), 120);
        EXPECT_EQ(game.coins().change(5), 125);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !saveProblemAlerts(game).isEmpty(); }));
        QTest::qWait(50);
        ASSERT_EQ(saveProblemAlerts(game).size(), 1);
        EXPECT_TRUE(saveProblemAlerts(game).first()->message().contains("can't be saved"));
        EXPECT_EQ(savedBalance(profile), 100);

        ASSERT_TRUE(mounts.resizeSmallDisk(64 << 20)) << qPrintable(mounts.whyNot());
        EXPECT_EQ(game.coins().change(1), 126);
        EXPECT_EQ(savedBalance(profile), 126);
    }
    EXPECT_EQ(savedBalance(profile), 126);
}

} // namespace
