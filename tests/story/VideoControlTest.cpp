/*
 * Follows a rewarded video on the story screen from loading to payment. An appearing screen asks
 * the network for a video, the solve view offers it, and the player runs as an overlay. The end of
 * the video reaches the delegate, which pays into the same balance the screen shows. The tests
 * that expect a video start the network before opening the screen.
 */
#include "StoryScreenHarness.h"

#include "LogCapture.h"
#include "RewardOffers.h"
#include "RewardedVideoDelegate.h"
#include "RewardedVideoPlayer.h"
#include "RewardedVideoReward.h"

#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

// Pays a watched video the way the application does.
class PayingDelegate : public QObject, public RewardedVideoDelegate {
public:
    explicit PayingDelegate(CoinBalance &coins)
        : coins(coins)
    {
    }
    void didCompleteRewardedVideoWithReward(const QString &, int reward) override
    {
        RewardedVideoReward::grant(coins, reward, this);
    }
    // Held by reference, so the payment lands in the screen's own balance object and its buttons
    // can follow.
    CoinBalance &coins;
};

class VideoControl : public ::testing::Test {
protected:
    // Typing an empty string just clicks into blank 1, so Solve is pressed while a blank is being
    // edited and still unanswered.
    void openSolveView()
    {
        screen.store.setInteger(SettingsKeys::userMoney, 80);
        screen.open(1, 0);
        screen.type(1, QString());
        screen.click(QStringLiteral("solveButton"));
    }
    QString shownBalance() const { return screen.child<QPushButton>(QStringLiteral("moneyLabel2"))->text().trimmed(); }

    StoryScreenHarness screen{fixturePath(QStringLiteral("play"))};
    // Declared after the screen because it binds to the screen's coins.
    PayingDelegate delegate{screen.coins};
};

TEST_F(VideoControl, EveryAppearanceAsksForAVideoEvenWhenOneIsReady)
{
    screen.videos.start(QStringLiteral("id"), QStringLiteral("signature"), 10, &delegate);
    screen.open(1, 0);
    EXPECT_EQ(screen.videos.cacheRequestCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen.videos.hasRewardedVideo(RewardOffers::videoLocation); }));

    // Covering the screen and coming back makes it appear a second time, which raises the count
    // from 1 to 2 although the first video is still unused.
    screen.window->present(std::make_unique<Screen>(), false);
    screen.window->dismissToRoot(false);
    EXPECT_EQ(screen.videos.cacheRequestCount(), 2);
    EXPECT_TRUE(screen.videos.hasRewardedVideo(RewardOffers::videoLocation));
}

TEST_F(VideoControl, WithTheNetworkOffThereIsNoVideoToOffer)
{
    // Never started, as when its settings are spoilt.
    openSolveView();
    EXPECT_TRUE(screen.child<QWidget>(QStringLiteral("topView"))->isVisible());
    EXPECT_FALSE(screen.child<QPushButton>(QStringLiteral("playVideoButton"))->isVisible());
    EXPECT_FALSE(screen.child<QWidget>(QStringLiteral("videoNote"))->isVisible());
}

TEST_F(VideoControl, AWatchedVideoPaysItsRewardIntoEveryBalanceOnShow)
{
    screen.videos.start(QStringLiteral("id"), QStringLiteral("signature"), 10, &delegate);
    openSolveView();
    // Loading finishes through the event loop even with no delay, so the test has to wait before
    // it clicks.
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen.videos.hasRewardedVideo(RewardOffers::videoLocation); }));
    EXPECT_EQ(screen.child<QPushButton>(QStringLiteral("playVideoButton"))->text(),
        QStringLiteral("Watch a video for 10 coins"));

    LogCapture log;
    screen.click(QStringLiteral("playVideoButton"));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("Showing a rewarded video")));
    auto *player = qobject_cast<RewardedVideoPlayer *>(screen.overlay());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(screen.balance(), 80) << "nothing is paid before the end";

    // The overlay closes by itself when the short video ends; the reward of 10 then takes the
    // balance from 80 to 90.
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen.overlay() == nullptr; }));
    EXPECT_EQ(screen.balance(), 90);
    EXPECT_EQ(shownBalance(), QStringLiteral("90"));
    EXPECT_FALSE(screen.videos.hasRewardedVideo(RewardOffers::videoLocation)) << "the video was used up";

    // Until the next one loads, the control changes nothing.
    screen.click(QStringLiteral("playVideoButton"));
    // Handles events already queued, so that a late overlay or payment would show in the checks
    // below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("no rewarded video")));
    EXPECT_EQ(screen.overlay(), nullptr);
    EXPECT_EQ(screen.balance(), 90);
}

} // namespace
