#include "RewardedVideoNetwork.h"

#include "AdsLog.h"
#include "RewardedVideoDelegate.h"
#include "RewardedVideoPlayer.h"
#include "ScreenWindow.h"

#include <QTimer>

RewardedVideoNetwork::RewardedVideoNetwork(
    std::chrono::milliseconds videoLength, std::chrono::milliseconds loadTime, QObject *parent)
    : QObject(parent)
    , videoLength(videoLength)
    , loadTime(loadTime)
{
}

void RewardedVideoNetwork::start(
    const QString &applicationId, const QString &applicationSignature, int reward, RewardedVideoDelegate *delegate)
{
    if (applicationId.isEmpty() || applicationSignature.isEmpty()) {
        qCWarning(lcAds, "The rewarded-video network was not started: its application id or signature is missing");
        return;
    }
    this->delegate = delegate;
    rewardAmount = reward;
    started = true;
    qCInfo(lcAds, "The rewarded-video network started, paying %d coins a video", rewardAmount);
}

void RewardedVideoNetwork::cacheRewardedVideo(const QString &location)
{
    ++cacheRequests;
    if (!started) {
        qCWarning(
            lcAds, "No rewarded video was loaded for \"%s\": the network is not started", qUtf8Printable(location));
        return;
    }
    if (ready.contains(location) || loading.contains(location))
        return;
    loading.insert(location);
    QTimer::singleShot(loadTime, this, [this, location] { videoLoaded(location); });
}

void RewardedVideoNetwork::videoLoaded(const QString &location)
{
    loading.remove(location);
    ready.insert(location);
    qCDebug(lcAds, "A rewarded video is ready for \"%s\"", qUtf8Printable(location));
}

bool RewardedVideoNetwork::hasRewardedVideo(const QString &location) const
{
    return ready.contains(location) && !playing;
}

void RewardedVideoNetwork::showRewardedVideo(const QString &location)
{
    if (!hasRewardedVideo(location)) {
        qCWarning(lcAds, "No rewarded video is ready for \"%s\", so none was shown", qUtf8Printable(location));
        return;
    }
    ScreenWindow *window = ScreenWindow::keyWindow();
    if (!window) {
        qCWarning(lcAds, "The rewarded video for \"%s\" was kept: there is no game window to play it in",
            qUtf8Printable(location));
        return;
    }
    ready.remove(location);
    playing = true;
    auto player = std::make_unique<RewardedVideoPlayer>(videoLength, rewardAmount);
    connect(player.get(), &RewardedVideoPlayer::ended, this,
        [this, location](bool watchedToEnd) { videoEnded(location, watchedToEnd); });
    // A window closed in the middle of a video takes the player with it.
    connect(player.get(), &QObject::destroyed, this, [this] { playing = false; });
    window->overlays().present(std::move(player));
}

void RewardedVideoNetwork::videoEnded(const QString &location, bool watchedToEnd)
{
    playing = false;
    if (!watchedToEnd) {
        qCInfo(lcAds, "The rewarded video for \"%s\" was closed early and earns nothing", qUtf8Printable(location));
        return;
    }
    if (!delegate) {
        qCWarning(lcAds, "A rewarded video for \"%s\" was watched, but nobody was told", qUtf8Printable(location));
        return;
    }
    delegate->didCompleteRewardedVideoWithReward(location, rewardAmount);
}
