#include "Bundle.h"
#include "DeviceProfile.h"
#include "Game.h"
#include "LocalHttpServer.h"
#include "QStringPrinter.h"
#include "TempProfile.h"
#include "ZolvaneKeys.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

const QByteArray found = R"({"resultCount":1,"results":[{"bundleId":"com.quorrin.Quorrin","trackId":987654321}]})";

class RatingInGame : public ::testing::Test
{
protected:
    void start()
    {
        game = std::make_unique<Game>(Profile(profile.path()), Bundle::shipped(), DeviceProfile::phone());
        game->rating().configuration().lookupHost = server.hostAndPort();
        game->start();
    }
    qint32 uses() const { return game->store().integerForKey(ZolvaneKeys::useCount); }
    bool lookupDone(int requests) const
    {
        return server.requests().size() == requests && !game->rating().isLookupRunning();
    }

    TempProfile profile;
    LocalHttpServer server;
    std::unique_ptr<Game> game;
};

TEST_F(RatingInGame, TheGameConfiguresItsPromptAndCountsTheLaunchOnceTheEventLoopRuns)
{
    server.setReply({200, found});
    start();
    EXPECT_EQ(&game->rating(), &game->rating());
    const ZolvaneConfiguration &configuration = game->rating().configuration();
    EXPECT_EQ(configuration.applicationName, QStringLiteral("Quorrin"));
    EXPECT_EQ(configuration.applicationBundleID, QStringLiteral("com.quorrin.Quorrin"));
    EXPECT_EQ(configuration.applicationVersion, QStringLiteral("0.1.0"));
    EXPECT_FALSE(configuration.onlyPromptIfLatestVersion);
    EXPECT_FALSE(configuration.previewMode);
    EXPECT_EQ(configuration.eventsUntilPrompt, 5u);
    EXPECT_FALSE(game->store().valueForKey(ZolvaneKeys::useCount)) << "not during the launch itself";

    ASSERT_TRUE(QTest::qWaitFor([&] { return lookupDone(1) && game->rating().appStoreID() != 0; }, 10000));
    EXPECT_EQ(uses(), 1);
    EXPECT_TRUE(server.requests().value(0).endsWith(QLatin1String("/lookup?bundleId=com.quorrin.Quorrin")));
    EXPECT_EQ(game->store().integerForKey(ZolvaneKeys::appStoreID), 987654321);
}

TEST_F(RatingInGame, RestoringTheMinimisedWindowIsAReturnFromTheBackground)
{
    server.setReply({200, found});
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lookupDone(1) && uses() == 1; }, 10000));

    // The desktop confirms each change while the event loop runs.
    game->window().showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(uses(), 1);
    game->window().showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(uses(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lookupDone(2); }, 10000));
    EXPECT_TRUE(server.requests().value(1).endsWith(QLatin1String("/lookup?id=987654321")));

    game->window().showMaximized();
    QCoreApplication::processEvents();
    game->window().activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(uses(), 2) << "a window that was not in the background does not return";
}

TEST_F(RatingInGame, EndingTheGameDuringAnUnansweredLookupWaitsForNothing)
{
    server.setReply({0, {}, LocalHttpServer::Behaviour::NeverAnswer});
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 10000));

    game.reset();

    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientsGone() == 1; }, 5000));
}

} // namespace
