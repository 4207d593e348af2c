#include "AppDelegate.h"

#include "AlertView.h"
#include "AppIdentity.h"
#include "AppLog.h"
#include "CrossPromotion.h"
#include "FirstRun.h"
#include "Game.h"
#include "GameCenterIds.h"
#include "GoalAchievedAlert.h"
#include "LeaderboardClient.h"
#include "LeaderboardReports.h"
#include "LifecycleWatcher.h"
#include "NewGoalAlert.h"
#include "NotificationSystem.h"
#include "PushBackend.h"
#include "RemoteNotifications.h"
#include "RewardedVideoReward.h"
#include "SettingsKeys.h"

namespace {

const QString adNetworkA = QStringLiteral("AdNetworkA");
const QString adNetworkB = QStringLiteral("AdNetworkB");
const QString analytics = QStringLiteral("Analytics");
const QString pushBackend = QStringLiteral("PushBackend");
const QString rewardedVideo = QStringLiteral("RewardedVideo");
const QString store = QStringLiteral("Store");

// The audience the game is made for, as ad network B wants it told.
constexpr AdNetworkB::Audience audience{16, 0};

} // namespace

AppDelegate::AppDelegate(Game &game, QObject *parent)
    : QObject(parent)
    , game(game)
    , lifecycle(new LifecycleWatcher(this))
{
    ZolvaneConfiguration &rating = game.rating().configuration();
    const ServiceSettings &settings = game.serviceSettings();
    rating.lookupHost = settings.value(store, QStringLiteral("lookupHost"), ServiceSettings::Form::hostAndPort()).value_or(QString());
    rating.ratingsHost = settings.value(store, QStringLiteral("ratingsHost"), ServiceSettings::Form::hostAndPort()).value_or(QString());
    rating.applicationBundleID = AppIdentity::bundleID;
    rating.onlyPromptIfLatestVersion = false;
    rating.previewMode = false;
    connect(lifecycle, &LifecycleWatcher::willEnterForeground, this, &AppDelegate::applicationWillEnterForeground);
    connect(lifecycle, &LifecycleWatcher::didBecomeActive, this, &AppDelegate::applicationDidBecomeActive);
}

bool AppDelegate::applicationDidFinishLaunching(const QVariantMap &launchNotification)
{
    // Any alert it shows is asked for before the services start.
    Q_EMIT launchStepStarted(LaunchStep::RemoteNotificationHandOff);
    if (!launchNotification.isEmpty())
        applicationDidReceiveRemoteNotification(launchNotification);

    Q_EMIT launchStepStarted(LaunchStep::NewGoalAlertPrepared);
    std::unique_ptr<AlertView> newGoal =
        NewGoalAlert::make(this, QStringLiteral("Yes"), [this] { game.crossPromotion().openOffer(); });
    Q_EMIT launchStepStarted(LaunchStep::GoalAchievedAlertPrepared);
    std::unique_ptr<AlertView> goalAchieved =
        GoalAchievedAlert::make(this, [this] { game.crossPromotion().collect(this); });
    // The first-run answer is taken before the first run below changes it.
    Q_EMIT launchStepStarted(LaunchStep::GoalScanStart);
    game.crossPromotion().startGoalScan(std::move(newGoal), std::move(goalAchieved),
                                        !game.store().boolForKey(SettingsKeys::hasRunAppOnce));

    // The shared client is obtained here, at its own step, and not before.
    Q_EMIT launchStepStarted(LaunchStep::LeaderboardSetUp);
    game.leaderboardClient().setUp();
    reportScoreTheRecordsLost();

    Q_EMIT launchStepStarted(LaunchStep::AdNetworkAStart);
    startAdNetworkA();

    Q_EMIT launchStepStarted(LaunchStep::MoreGamesAppOpen);
    game.services().moreGames.sendAppOpen();

    Q_EMIT launchStepStarted(LaunchStep::RewardedVideoStart);
    startRewardedVideo();

    Q_EMIT launchStepStarted(LaunchStep::AnalyticsStart);
    startAnalytics();

    Q_EMIT launchStepStarted(LaunchStep::PushBackendSetUp);
    setUpPushBackend();

    Q_EMIT launchStepStarted(LaunchStep::RemoteNotificationRegistration);
    game.notificationSystem().registerForRemoteNotificationTypes(
        NotificationSystem::Badge | NotificationSystem::Sound | NotificationSystem::Alert,
        [this](const QByteArray &deviceToken) { applicationDidRegisterForRemoteNotificationsWithDeviceToken(deviceToken); });

    Q_EMIT launchStepStarted(LaunchStep::AdNetworkBSetUp);
    setUpAdNetworkB();

    Q_EMIT launchStepStarted(LaunchStep::FirstRun);
    FirstRun::runIfNeeded(game.store(), game.bundle());
    return true;
}

// An answer commits its score to the store durably, and nothing more: the
// leaderboard writes its record of the report once the keystroke is done,
// without waiting for the disk, so a kill right after the answer, or a power
// cut, may take the latest report. The score only grows, so a score above
// every report made on this device is one whose report was lost; it is made
// again as the story screen made it, once, since from then on it is the
// highest. Only the latest can be missing: the leaderboard writes each
// report before it takes the next.
void AppDelegate::reportScoreTheRecordsLost()
{
    const qint32 score = game.store().integerForKey(SettingsKeys::userScore);
    LeaderboardClient &leaderboard = game.leaderboardClient();
    const qint64 reported = leaderboard.highestReportedScore(GameCenterIds::highScoresLeaderboard).value_or(0);
    if (score <= reported)
        return;
    qCInfo(lcApp, "The score %d was never reported to the leaderboard on this device (the highest report is "
                  "%lld): reporting it now",
           score, reported);
    LeaderboardReports(leaderboard).reportScore(score);
}

void AppDelegate::applicationWillEnterForeground()
{
    game.rating().applicationWillEnterForeground();
    game.services().moreGames.sendAppOpen();
}

void AppDelegate::applicationDidBecomeActive()
{
    game.services().appEvents.activateApp();
    game.pushBackend().clearBadge();
}

void AppDelegate::startAdNetworkA()
{
    using Form = ServiceSettings::Form;
    if (const auto id = game.serviceSettings().value(adNetworkA, QStringLiteral("applicationId"), Form::lowerHex(24)))
        game.services().adNetworkA.start(*id, this);
}

void AppDelegate::didCompleteRewardedVideoWithReward(const QString &, int reward)
{
    RewardedVideoReward::grant(game.coins(), reward, this);
}

void AppDelegate::startRewardedVideo()
{
    using Form = ServiceSettings::Form;
    const ServiceSettings &settings = game.serviceSettings();
    const auto id = settings.value(rewardedVideo, QStringLiteral("applicationId"), Form::lowerHex(24));
    const auto signature = settings.value(rewardedVideo, QStringLiteral("applicationSignature"), Form::lowerHex(40));
    const auto reward = settings.number(rewardedVideo, QStringLiteral("reward"));
    if (id && signature && reward)
        game.services().rewardedVideo.start(*id, *signature, *reward, this);
}

void AppDelegate::setUpPushBackend()
{
    using Form = ServiceSettings::Form;
    const ServiceSettings &settings = game.serviceSettings();
    const auto applicationId = settings.value(pushBackend, QStringLiteral("applicationId"), Form::alphanumeric(40));
    const auto clientKey = settings.value(pushBackend, QStringLiteral("clientKey"), Form::alphanumeric(40));
    if (applicationId && clientKey)
        game.pushBackend().setApplicationIdAndClientKey(*applicationId, *clientKey);
}

void AppDelegate::startAnalytics()
{
    using Form = ServiceSettings::Form;
    if (const auto key = game.serviceSettings().value(analytics, QStringLiteral("apiKey"), Form::upperAlphanumeric(20)))
        game.services().analytics.start(*key);
}

void AppDelegate::setUpAdNetworkB()
{
    using Form = ServiceSettings::Form;
    const ServiceSettings &settings = game.serviceSettings();
    const auto applicationId = settings.value(adNetworkB, QStringLiteral("applicationId"), Form::decimalDigits(9));
    const auto developerId = settings.value(adNetworkB, QStringLiteral("developerId"), Form::decimalDigits(9));
    if (!applicationId || !developerId)
        return;
    AdNetworkB &network = game.services().adNetworkB;
    network.setApplicationId(*applicationId);
    network.setDeveloperId(*developerId);
    network.setAudience(audience);
    network.disableReturnAd();
}

void AppDelegate::applicationDidReceiveRemoteNotification(const QVariantMap &payload)
{
    game.remoteNotifications().applicationDidReceiveRemoteNotification(payload);
}

void AppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    PushInstallation &installation = game.pushBackend().currentInstallation();
    installation.setDeviceTokenFromData(deviceToken);
    game.pushBackend().saveInBackground();
}
