#include "AlertView.h"
#include "Bundle.h"
#include "CoinBalance.h"
#include "DeviceProfile.h"
#include "Game.h"
#include "LocalHttpServer.h"
#include "LocalStoreLookups.h"
#include "OverlayButtons.h"
#include "PromotionSlot.h"
#include "QStringPrinter.h"
#include "SettingsKeys.h"
#include "TempDesktop.h"
#include "TempProfile.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The game launched on a profile whose services.ini points the goal scan at
// a server on this machine, on a desktop where slot 1's game is installed.
class GoalsInGame : public ::testing::Test
{
protected:
    GoalsInGame()
    {
        desktop.registerHandler(QStringLiteral("https"), QStringLiteral("Browser"));
        desktop.registerHandler(QStringLiteral("storyone"), QStringLiteral("Story One"));
        const PromotionSlot one(1);
        const PromotionSlot two(2);
        server.serve(PromotionSlot::folder() + one.linkFileName(), {200, "https://example.invalid/story-one"});
        server.serve(PromotionSlot::folder() + one.schemeFileName(), {200, "storyone://open"});
        server.serve(PromotionSlot::folder() + two.linkFileName(), {200, "https://example.invalid/story-two"});
        server.serve(PromotionSlot::folder() + two.schemeFileName(), {200, "storytwo://open"});
        QFile services(profile.file(ServiceSettings::fileName()));
        EXPECT_TRUE(services.open(QIODevice::WriteOnly));
        services.write(QStringLiteral("[CrossPromotion]\nserver=http://%1\n").arg(server.hostAndPort()).toUtf8());
    }

    // A later launch than the first; the goals' alert is answered with title.
    void launchAndAnswer(const QString &title)
    {
        Game game(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
        keepStoreLookupsLocal(game);
        game.store().setBool(SettingsKeys::hasRunAppOnce, true);
        if (alerts.isEmpty())
            game.store().setInteger(SettingsKeys::userMoney, 80);
        game.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return game.crossPromotion().isScanFinished(); }, 30000));
        // The sign-in form came first; the alert waits its turn behind it.
        QTest::mouseClick(game.window().findChild<QPushButton *>(QStringLiteral("signInNotNow")), Qt::LeftButton);
        auto *alert = qobject_cast<AlertView *>(game.window().overlays().current());
        ASSERT_NE(alert, nullptr);
        alerts << alert->title();
        QTest::mouseClick(buttonTitled(alert, title), Qt::LeftButton);
        balance = game.coins().balance();
    }

    TempProfile profile;
    TempDesktop desktop;
    LocalHttpServer server;
    QStringList alerts;
    qint32 balance = 0;
};

TEST_F(GoalsInGame, AnInstalledGameIsPaidForOnceThenTheNextIsOffered)
{
    launchAndAnswer(QStringLiteral("Collect"));
    EXPECT_EQ(balance, 100) << "80 to start with, and 20 for the goal";
    launchAndAnswer(QStringLiteral("Yes"));
    EXPECT_EQ(balance, 100);
    EXPECT_EQ(alerts, (QStringList{QStringLiteral("Goal Achieved!"), QStringLiteral("New Goal!")}));
    EXPECT_EQ(desktop.opened(1), QStringList{QStringLiteral("https://example.invalid/story-two")});
}

} // namespace
