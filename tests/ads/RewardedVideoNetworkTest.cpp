#include "RewardedVideoNetwork.h"

#include "DeviceProfile.h"
#include "LogCapture.h"
#include "OverlayButtons.h"
#include "RewardedVideoDelegate.h"
#include "RewardedVideoPlayer.h"
#include "ScreenWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

const QString location = QStringLiteral("Default");
const QString applicationId = QStringLiteral("0123456789abcdef01234567");
const QString signature = QStringLiteral("0123456789abcdef0123456789abcdef01234567");

struct Completion {
    QString location;
    int reward;
    bool onMainThread;
};

class RecordingDelegate : public RewardedVideoDelegate {
public:
    void didCompleteRewardedVideoWithReward(const QString &where, int reward) override
    {
        completions.append({where, reward, QThread::currentThread() == qApp->thread()});
    }
    QList<Completion> completions;
};

class RewardedVideoNetworkTest : public ::testing::Test {
protected:
    // A network with a ready video, in a shown game window.
    void startWithReadyVideo(std::chrono::milliseconds videoLength)
    {
        network = std::make_unique<RewardedVideoNetwork>(videoLength, 0ms);
        network->start(applicationId, signature, 10, &delegate);
        window = std::make_unique<ScreenWindow>(DeviceProfile::phone());
        window->show();
        network->cacheRewardedVideo(location);
        ASSERT_TRUE(QTest::qWaitFor([this] { return network->hasRewardedVideo(location); }));
    }
    RewardedVideoPlayer *player() const { return qobject_cast<RewardedVideoPlayer *>(window->overlays().current()); }

    RecordingDelegate delegate;
    std::unique_ptr<RewardedVideoNetwork> network;
    std::unique_ptr<ScreenWindow> window;
};

TEST_F(RewardedVideoNetworkTest, WithoutCredentialsItStaysOffAndNeverLogsThem)
{
    const std::pair<QString, QString> credentials[] = {{QString(), signature}, {applicationId, QString()}};
    for (const auto &[id, sign] : credentials) {
        LogCapture log;
        RewardedVideoNetwork offline(1s, 0ms);
        offline.start(id, sign, 10, &delegate);
        offline.cacheRewardedVideo(location);
        QCoreApplication::processEvents();
        EXPECT_FALSE(offline.isStarted());
        EXPECT_FALSE(offline.hasRewardedVideo(location));
        EXPECT_TRUE(LogCapture::contains(QStringLiteral("not started")));
    }
    LogCapture log;
    RewardedVideoNetwork online(1s, 0ms);
    online.start(applicationId, signature, 10, &delegate);
    EXPECT_TRUE(online.isStarted());
    for (const QString &line : LogCapture::lines()) {
        EXPECT_FALSE(line.contains(applicationId));
        EXPECT_FALSE(line.contains(signature));
    }
}

TEST_F(RewardedVideoNetworkTest, AVideoIsReadyOnlyAfterItsLoadAndAskingAgainKeepsIt)
{
    RewardedVideoNetwork videos(1s, 0ms);
    videos.start(applicationId, signature, 10, &delegate);
    videos.cacheRewardedVideo(location);
    EXPECT_FALSE(videos.hasRewardedVideo(location)) << "loading takes a moment";
    ASSERT_TRUE(QTest::qWaitFor([&] { return videos.hasRewardedVideo(location); }));
    EXPECT_FALSE(videos.hasRewardedVideo(QStringLiteral("Elsewhere")));

    videos.cacheRewardedVideo(location);
    EXPECT_TRUE(videos.hasRewardedVideo(location));
    EXPECT_EQ(videos.cacheRequestCount(), 2);
}

TEST_F(RewardedVideoNetworkTest, AVideoWatchedToTheEndIsReportedOnceWithTheReward)
{
    startWithReadyVideo(300ms);
    network->showRewardedVideo(location);
    ASSERT_NE(player(), nullptr);
    EXPECT_FALSE(network->hasRewardedVideo(location)) << "showing uses the video up";

    ASSERT_TRUE(QTest::qWaitFor([this] { return window->overlays().current() == nullptr; }));
    ASSERT_EQ(delegate.completions.size(), 1);
    EXPECT_EQ(delegate.completions[0].location, location);
    EXPECT_EQ(delegate.completions[0].reward, 10);
    EXPECT_TRUE(delegate.completions[0].onMainThread);

    QCoreApplication::processEvents();
    EXPECT_EQ(delegate.completions.size(), 1);
    EXPECT_FALSE(network->hasRewardedVideo(location)) << "ready again only after the next cache";
}

TEST_F(RewardedVideoNetworkTest, ItCountsDownToTheRewardWithABar)
{
    startWithReadyVideo(RewardedVideoNetwork::defaultVideoLength);
    network->showRewardedVideo(location);
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->countdownLabel()->text(), QStringLiteral("Reward in 15 seconds"));
    EXPECT_TRUE(player()->countdownLabel()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return player()->progressBar()->value() > 0; }));
    EXPECT_LT(player()->progressBar()->value(), player()->progressBar()->maximum());
    EXPECT_TRUE(player()->progressBar()->isVisible());
}

TEST_F(RewardedVideoNetworkTest, AVideoClosedEarlyEarnsNothing)
{
    const std::pair<const char *, std::function<void(RewardedVideoPlayer *)>> ways[] = {
        {"Close",
            [](RewardedVideoPlayer *shown) {
                QTest::mouseClick(buttonTitled(shown, QStringLiteral("Close")), Qt::LeftButton);
            }},
        {"Escape", [](RewardedVideoPlayer *shown) { QTest::keyClick(shown, Qt::Key_Escape); }},
    };
    for (const auto &[name, close] : ways) {
        SCOPED_TRACE(name);
        startWithReadyVideo(RewardedVideoNetwork::defaultVideoLength);
        network->showRewardedVideo(location);
        ASSERT_NE(player(), nullptr);
        close(player());
        EXPECT_EQ(window->overlays().current(), nullptr);
        QCoreApplication::processEvents();
        EXPECT_TRUE(delegate.completions.isEmpty());
        EXPECT_FALSE(network->hasRewardedVideo(location));
    }
}

TEST_F(RewardedVideoNetworkTest, ShowingWithNothingReadyShowsNothing)
{
    RewardedVideoNetwork videos(1s, 0ms);
    videos.start(applicationId, signature, 10, &delegate);
    window = std::make_unique<ScreenWindow>(DeviceProfile::phone());
    window->show();
    LogCapture log;
    videos.showRewardedVideo(location);
    EXPECT_EQ(window->overlays().current(), nullptr);
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("No rewarded video is ready")));
}

} // namespace
