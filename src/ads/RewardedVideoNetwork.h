#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>

class RewardedVideoDelegate;

// The network that plays rewarded videos: started once with the game's
// credentials, it loads a video per location when asked, says whether one is
// ready, and plays it over the game's window. A video watched to its end is
// reported to the delegate with the network's reward; one closed early earns
// nothing. Playing uses the loaded video up.
class RewardedVideoNetwork : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultVideoLength{15000};
    static constexpr std::chrono::milliseconds defaultLoadTime{800};

    explicit RewardedVideoNetwork(std::chrono::milliseconds videoLength = defaultVideoLength,
                                  std::chrono::milliseconds loadTime = defaultLoadTime, QObject *parent = nullptr);

    // Without both credentials the network stays off and loads nothing. Each
    // video watched to its end pays reward coins. The delegate must outlive
    // the network.
    void start(const QString &applicationId, const QString &applicationSignature, int reward,
               RewardedVideoDelegate *delegate);
    bool isStarted() const { return started; }

    // Loads a video for location, ready a moment later; asking while one is
    // loading or ready keeps that one.
    void cacheRewardedVideo(const QString &location);
    bool hasRewardedVideo(const QString &location) const;
    // Plays the ready video for location over the key window.
    void showRewardedVideo(const QString &location);

    int reward() const { return rewardAmount; }
    int cacheRequestCount() const { return cacheRequests; }

private:
    void videoLoaded(const QString &location);
    void videoEnded(const QString &location, bool watchedToEnd);

    int rewardAmount = 0;
    const std::chrono::milliseconds videoLength;
    const std::chrono::milliseconds loadTime;
    RewardedVideoDelegate *delegate = nullptr;
    bool started = false;
    bool playing = false;
    int cacheRequests = 0;
    QSet<QString> loading;
    QSet<QString> ready;
};
