#include "AlertView.h"
#include "Bundle.h"
#include "DeviceProfile.h"
#include "Game.h"
#include "LocalStoreLookups.h"
#include "OverlayButtons.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Launched from a notification that names an app, the game offers it before
// any service starts.
TEST(LaunchNotification, TheNewGoalAlertIsAskedForBeforeTheServicesStart)
{
    TempProfile profile;
    Game game(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
    keepStoreLookupsLocal(game);
    QStringList seenAtLeaderboard;
    QObject::connect(&game.appDelegate(), &AppDelegate::launchStepStarted, [&](AppDelegate::LaunchStep step) {
        const auto *alert = qobject_cast<AlertView *>(game.window().overlays().current());
        if (step == AppDelegate::LaunchStep::LeaderboardSetUp && alert)
            seenAtLeaderboard = QStringList{alert->title(), alert->buttonTitleAtIndex(0), alert->buttonTitleAtIndex(1)};
    });

    game.start({{QStringLiteral("u"), 1234567890LL}});

    EXPECT_EQ(seenAtLeaderboard, QStringList({"New Goal!", "No Thanks", "Yes!"}));
    ASSERT_TRUE(game.window().overlays().current());
    EXPECT_EQ(buttonTitles(game.window().overlays().current()), QStringList({"No Thanks", "Yes!"}));
    EXPECT_EQ(game.remoteNotifications().theLink(), QStringLiteral("https://itunes.apple.com/app/id1234567890"));
}

// The token the system issues at registration ends up in the installation's
// record, once the event loop runs, as on the phone.
TEST(LaunchNotification, TheDeviceTokenReachesTheInstallationRecord)
{
    TempProfile profile;
    Game game(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
    keepStoreLookupsLocal(game);
    game.start();
    EXPECT_TRUE(game.pushBackend().currentInstallation().deviceToken().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !game.pushBackend().currentInstallation().deviceToken().isEmpty(); }));

    std::optional<QByteArray> issued;
    game.notificationSystem().registerForRemoteNotificationTypes(
        NotificationSystem::Alert, [&](const QByteArray &token) { issued = token; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return issued.has_value(); }));
    EXPECT_EQ(game.pushBackend().currentInstallation().deviceToken(), *issued);
}

} // namespace
