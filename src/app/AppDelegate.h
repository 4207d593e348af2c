#pragma once

#include "AdNetworkA.h"
#include "RewardedVideoDelegate.h"

#include <QByteArray>
#include <QObject>
#include <QVariantMap>

class Game;
class LifecycleWatcher;

// The application's shell: the launch sequence, the lifecycle events and
// the outside services' callbacks.
class AppDelegate : public QObject,
                    public AdNetworkADelegate,
                    public RewardedVideoDelegate
{
    Q_OBJECT
public:
    // The steps of the launch, numbered as they run; those of services the
    // game does not have yet are left out.
    enum class LaunchStep {
        RemoteNotificationHandOff = 1,
        NewGoalAlertPrepared = 2,
        GoalAchievedAlertPrepared = 3,
        GoalScanStart = 4,
        LeaderboardSetUp = 5,
        AdNetworkAStart = 6,
        MoreGamesAppOpen = 7,
        RewardedVideoStart = 8,
        AnalyticsStart = 9,
        PushBackendSetUp = 10,
        RemoteNotificationRegistration = 11,
        AdNetworkBSetUp = 12,
        FirstRun = 13,
    };
    Q_ENUM(LaunchStep)

    // Configures the rating prompt, as the application's class did before
    // anything else on the phone.
    explicit AppDelegate(Game &game, QObject *parent = nullptr);

    // Handles the notification the game was launched from, if any, first;
    // then wires up the services and, on the very first run, fills the store.
    bool applicationDidFinishLaunching(const QVariantMap &launchNotification = {});
    // On the main thread, while the game runs or as it is launched.
    void applicationDidReceiveRemoteNotification(const QVariantMap &payload);
    // Each time the system reports this installation's token.
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    // On every real return from the background, never at launch.
    void applicationWillEnterForeground();
    // On every activation, the first right after launch.
    void applicationDidBecomeActive();

    // Adds the coins of a video watched to its end to the balance.
    void didCompleteRewardedVideoWithReward(const QString &location, int reward) override;

    // Ad network A's news: the game shows none of its ads, so none matters.
    void adNetworkDidStart() override {}
    void adNetworkDidFailToStart(const QString &) override {}
    void adDidFail(const QString &) override {}
    void userDidCloseAd() override {}
    void userDidClickAd() override {}
    void installWasReported() override {}
    void installReportDidFail(const QString &) override {}

Q_SIGNALS:
    // Just before each step runs, so the order can be seen from outside.
    void launchStepStarted(AppDelegate::LaunchStep step);

private:
    void reportScoreTheRecordsLost();
    void startAdNetworkA();
    void startRewardedVideo();
    void setUpPushBackend();
    void startAnalytics();
    void setUpAdNetworkB();

    Game &game;
    LifecycleWatcher *lifecycle;
};
