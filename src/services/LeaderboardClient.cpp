#include "LeaderboardClient.h"

#include "LeaderboardService.h"
#include "LeaderboardStore.h"
#include "ServicesLog.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

std::optional<LeaderboardError> submit(LeaderboardService &service, const LeaderboardScore &score)
{
    return service.submitScore(score);
}

std::optional<LeaderboardError> submit(LeaderboardService &service,
                                       const LeaderboardAchievement &achievement)
{
    return service.submitAchievement(achievement);
}

void tellReported(LeaderboardClientDelegate &delegate, const LeaderboardScore &score,
                  const std::optional<LeaderboardError> &error)
{
    delegate.scoreReported(score, error);
}

void tellReported(LeaderboardClientDelegate &delegate, const LeaderboardAchievement &achievement,
                  const std::optional<LeaderboardError> &error)
{
    delegate.achievementReported(achievement, error);
}

void tellSaved(LeaderboardClientDelegate &delegate, const LeaderboardScore &score)
{
    delegate.scoreSaved(score);
}

void tellSaved(LeaderboardClientDelegate &delegate, const LeaderboardAchievement &achievement)
{
    delegate.achievementSaved(achievement);
}

QString describe(const LeaderboardScore &score)
{
    return QStringLiteral("score %1 on %2").arg(score.value).arg(score.leaderboardId);
}

QString describe(const LeaderboardAchievement &achievement)
{
    return QStringLiteral("achievement %1 at %2%")
        .arg(achievement.identifier)
        .arg(achievement.percentComplete, 0, 'f', 1);
}

} // namespace

LeaderboardClient::LeaderboardClient(const QString &folder,
                                     std::unique_ptr<LeaderboardService> service,
                                     std::chrono::milliseconds busyTimeout, QObject *parent)
    : QObject(parent)
    , folder(folder)
    , busyTimeout(busyTimeout)
    , leaderboardService(std::move(service))
{
}

LeaderboardClient::~LeaderboardClient()
{
    recordUnrecorded();
    for (const UnrecordedReport &report : std::as_const(unrecorded))
        std::visit([](const auto &item) { qCWarning(lcServices, "Lost %s: it could not be kept on this device",
                                                    qUtf8Printable(describe(item))); },
                   report.item);
}

QString LeaderboardClient::fileName()
{
    return QStringLiteral("leaderboard.sqlite");
}

void LeaderboardClient::setUp()
{
    const QString path = QDir(folder).filePath(fileName());
    if (store().isPersistent())
        qCInfo(lcServices, "Leaderboard client set up, records in %s", qUtf8Printable(path));
    else
        qCWarning(lcServices, "Leaderboard client set up without %s: reports made in this run "
                              "are lost if they cannot be sent before it ends",
                  qUtf8Printable(path));
}

bool LeaderboardClient::isAvailable() const
{
    return leaderboardService->isReachable() && store().signedInPlayer().has_value();
}

bool LeaderboardClient::checkAvailability()
{
    const bool reachable = leaderboardService->isReachable();
    const bool signedIn = store().signedInPlayer().has_value();
    if (reachable && !signedIn && !signInDeclined)
        notify([](LeaderboardClientDelegate &delegate) { delegate.signInRequested(); });
    announceAvailability();
    if (reachable && signedIn)
        sendPendingReports();
    return reachable && signedIn;
}

void LeaderboardClient::signIn(const QString &displayName, bool isUnderage, const QImage &photo,
                               const QString &groupCode, ErrorCompletion completion)
{
    const auto result = leaderboardService->authenticate(displayName, isUnderage, photo, groupCode);
    std::optional<LeaderboardError> error = result.error;
    // Adopting first: should the next step not happen, the reports wait for
    // this player's next sign-in rather than for anybody's.
    if (!error
        && !(store().adoptGuestReports(result.value.playerId)
             && store().setSignedInPlayer(result.value)))
        error = LeaderboardError::unavailable(
            QStringLiteral("The signed-in player could not be remembered on this device."));
    if (error) {
        qCWarning(lcServices, "Sign-in of %s failed: %s", qUtf8Printable(displayName),
                  qUtf8Printable(error->message));
        notify([error = *error](LeaderboardClientDelegate &delegate) { delegate.errorOccurred(error); });
    } else {
        signInDeclined = false;
        qCInfo(lcServices, "%s signed in to the leaderboard service",
               qUtf8Printable(result.value.displayName));
        checkAvailability();
    }
    later([completion = std::move(completion), error] { completion(error); });
}

void LeaderboardClient::declineSignIn()
{
    qCInfo(lcServices, "The player declined to sign in; not asked again in this run");
    signInDeclined = true;
}

void LeaderboardClient::signOut()
{
    if (!store().setSignedInPlayer(std::nullopt))
        qCWarning(lcServices, "Sign-out could not be remembered on this device");
    else
        qCInfo(lcServices, "Signed out of the leaderboard service");
    announceAvailability();
}

void LeaderboardClient::joinGroup(const QString &joinCode, ErrorCompletion completion)
{
    std::optional<LeaderboardError> error;
    if (!isAvailable()) {
        error = unavailabilityError();
    } else {
        const auto joined = leaderboardService->joinGroup(currentPlayerId(), joinCode);
        error = joined.error;
        LeaderboardPlayer player = *store().signedInPlayer();
        player.groupCode = joined.value;
        if (!error && !store().setSignedInPlayer(player))
            error = LeaderboardError::unavailable(
                QStringLiteral("The group could not be remembered on this device."));
    }
    if (error)
        qCWarning(lcServices, "No group joined: %s", qUtf8Printable(error->message));
    else
        qCInfo(lcServices, "Joined a group");
    later([completion = std::move(completion), error] { completion(error); });
}

void LeaderboardClient::reportScore(qint32 value, const QString &leaderboardId, int order)
{
    const LeaderboardScore score{leaderboardId, value, currentPlayerId(),
                                 QDateTime::currentDateTimeUtc()};
    sendOrKeep(score, recordInOrder({score, order}));
}

qint32 LeaderboardClient::bestScore(const QString &leaderboardId) const
{
    // Only 32-bit values are ever reported, so the best fits.
    return qint32(store().bestScore(currentPlayerId(), leaderboardId).value_or(0));
}

std::optional<qint64> LeaderboardClient::highestReportedScore(const QString &leaderboardId) const
{
    return store().highestReportedScore(leaderboardId);
}

void LeaderboardClient::reportAchievement(const QString &identifier, double percent,
                                          bool showsCompletionBanner)
{
    const double clamped = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
    const LeaderboardAchievement achievement{identifier, clamped, showsCompletionBanner,
                                             currentPlayerId(), QDateTime::currentDateTimeUtc()};
    sendOrKeep(achievement, recordInOrder({achievement, 0}));
}

double LeaderboardClient::achievementProgress(const QString &identifier) const
{
    return store().achievementPercent(currentPlayerId(), identifier);
}

void LeaderboardClient::resetAchievements(ErrorCompletion completion)
{
    std::optional<LeaderboardError> error;
    if (!isAvailable())
        error = unavailabilityError();
    else if (!(error = leaderboardService->resetAchievements(currentPlayerId()))
             && !store().clearAchievements(currentPlayerId()))
        error = LeaderboardError::unavailable(
            QStringLiteral("The achievements on this device could not be cleared."));
    if (error)
        qCWarning(lcServices, "Achievements not reset: %s", qUtf8Printable(error->message));
    else
        qCInfo(lcServices, "Achievements reset");
    later([completion = std::move(completion), error] { completion(error); });
}

void LeaderboardClient::loadChallenges(ListCompletion<LeaderboardChallenge> completion)
{
    if (!isAvailable()) {
        notify([error = unavailabilityError()](LeaderboardClientDelegate &delegate) {
            delegate.errorOccurred(error);
        });
        return;
    }
    answer(leaderboardService->loadChallenges(currentPlayerId()), std::move(completion));
}

void LeaderboardClient::loadLeaderboardEntries(const QString &leaderboardId,
                                               ListCompletion<LeaderboardEntry> completion)
{
    BoardRequest everyone;
    everyone.leaderboardId = leaderboardId;
    everyone.count = BoardRequest::maximumCount;
    loadBoard(everyone, std::move(completion));
}

void LeaderboardClient::loadBoard(const BoardRequest &request, ListCompletion<LeaderboardEntry> completion)
{
    answer(isAvailable() ? leaderboardService->loadBoard(request, currentPlayerId())
                         : LeaderboardResult<QList<LeaderboardEntry>>{{}, unavailabilityError()},
           std::move(completion));
}

void LeaderboardClient::challengePlayer(const QString &displayName, const QString &leaderboardId,
                                        qint64 score, const QString &message, ErrorCompletion completion)
{
    const std::optional<LeaderboardError> error = isAvailable()
        ? leaderboardService->challengePlayer(currentPlayerId(), displayName, leaderboardId, score, message)
        : unavailabilityError();
    if (error)
        qCWarning(lcServices, "No challenge sent: %s", qUtf8Printable(error->message));
    else
        qCInfo(lcServices, "Challenged another player on %s", qUtf8Printable(leaderboardId));
    later([completion = std::move(completion), error] { completion(error); });
}

void LeaderboardClient::loadAchievements(ListCompletion<LeaderboardAchievement> completion)
{
    answer(isAvailable()
               ? leaderboardService->loadAchievements(currentPlayerId())
               : LeaderboardResult<QList<LeaderboardAchievement>>{{}, unavailabilityError()},
           std::move(completion));
}

void LeaderboardClient::showLeaderboards(LeaderboardViewPresenter &presenter)
{
    showView(presenter, LeaderboardViewPresenter::ViewState::Leaderboards);
}

void LeaderboardClient::showAchievements(LeaderboardViewPresenter &presenter)
{
    showView(presenter, LeaderboardViewPresenter::ViewState::Achievements);
}

void LeaderboardClient::showView(LeaderboardViewPresenter &presenter, LeaderboardViewPresenter::ViewState state)
{
    presenter.presentLeaderboardView(state, [&presenter] { presenter.dismissLeaderboardView(); });
}

std::optional<LeaderboardPlayer> LeaderboardClient::localPlayer() const
{
    return isAvailable() ? store().signedInPlayer() : std::nullopt;
}

void LeaderboardClient::loadLocalPlayerPhoto(PhotoCompletion completion)
{
    QImage photo;
    if (const auto player = localPlayer()) {
        const auto result = leaderboardService->loadPhoto(player->playerId);
        if (result.error)
            qCWarning(lcServices, "No photo of %s: %s", qUtf8Printable(player->displayName),
                      qUtf8Printable(result.error->message));
        photo = result.value;
    }
    later([completion = std::move(completion), photo] { completion(photo); });
}

void LeaderboardClient::setDelegateObject(QObject *object, LeaderboardClientDelegate *newDelegate)
{
    delegateObject = object;
    delegate = newDelegate;
}

LeaderboardStore &LeaderboardClient::store() const
{
    if (!leaderboardStore)
        leaderboardStore = std::make_unique<LeaderboardStore>(QDir(folder).filePath(fileName()), busyTimeout);
    return *leaderboardStore;
}

QString LeaderboardClient::currentPlayerId() const
{
    const auto player = store().signedInPlayer();
    return player ? player->playerId : LeaderboardStore::guestPlayerId();
}

LeaderboardError LeaderboardClient::unavailabilityError() const
{
    if (!leaderboardService->isReachable())
        return LeaderboardError::offline();
    return LeaderboardError::unavailable(QStringLiteral("No player is signed in."));
}

QVariantMap LeaderboardClient::availability() const
{
    if (isAvailable())
        return {{QStringLiteral("status"), QStringLiteral("GameCenter Available")}};
    const QString message = leaderboardService->isReachable()
        ? QStringLiteral("No player is signed in to GameCenter. "
                         "Sign in to upload your scores and achievements.")
        : LeaderboardError::offlineDomain();
    return {{QStringLiteral("title"), LeaderboardError::unavailableDomain()},
            {QStringLiteral("message"), message}};
}

void LeaderboardClient::announceAvailability()
{
    const QVariantMap status = availability();
    qCInfo(lcServices, "Leaderboard availability: %s",
           qUtf8Printable(status.value(QStringLiteral("status"),
                                       status.value(QStringLiteral("message")))
                              .toString()));
    notify([status](LeaderboardClientDelegate &delegate) { delegate.availabilityChanged(status); });
}

std::optional<qint64> LeaderboardClient::record(const UnrecordedReport &report)
{
    return std::visit(
        [&](const auto &item) {
            if constexpr (std::is_same_v<std::decay_t<decltype(item)>, LeaderboardScore>)
                return store().recordScore(item, report.order);
            else
                return store().recordAchievement(item);
        },
        report.item);
}

// Another game on the same profile may hold the file for longer than a
// report waits. What cannot be written yet is kept here, in order, and goes
// in before any later report, so none is lost or overtaken.
std::optional<qint64> LeaderboardClient::recordInOrder(const UnrecordedReport &report)
{
    recordUnrecorded();
    const std::optional<qint64> sequence = unrecorded.isEmpty() ? record(report) : std::nullopt;
    if (!sequence)
        unrecorded.append(report);
    return sequence;
}

void LeaderboardClient::recordUnrecorded()
{
    while (!unrecorded.isEmpty() && record(unrecorded.first()))
        unrecorded.removeFirst();
}

void LeaderboardClient::sendPendingReports()
{
    recordUnrecorded();
    // Strictly in the order they were made: the first that fails stops the
    // rest, so no report ever overtakes an older one.
    for (const PendingReport &report : store().pendingReports(currentPlayerId())) {
        const bool sent = std::visit(
            [&](const auto &item) {
                const auto error = submit(*leaderboardService, item);
                notify([item, error](LeaderboardClientDelegate &delegate) {
                    tellReported(delegate, item, error);
                });
                if (error) {
                    qCWarning(lcServices, "Sending %s failed, kept for later: %s",
                              qUtf8Printable(describe(item)), qUtf8Printable(error->message));
                    return false;
                }
                qCInfo(lcServices, "Sent %s", qUtf8Printable(describe(item)));
                if (!store().removePending(report.sequence))
                    qCWarning(lcServices, "Sent %s but could not forget it; it will go again",
                              qUtf8Printable(describe(item)));
                return true;
            },
            report.item);
        if (!sent)
            return;
    }
}

template <typename Item>
void LeaderboardClient::sendOrKeep(const Item &item, std::optional<qint64> sequence)
{
    if (!sequence) {
        qCWarning(lcServices, "Kept %s in memory: the records on this device are busy; "
                              "it is written with the next report",
                  qUtf8Printable(describe(item)));
        notify([item](LeaderboardClientDelegate &delegate) { tellSaved(delegate, item); });
        return;
    }
    // Through the queue even when available, so a new report never overtakes older ones.
    const bool available = isAvailable();
    if (available)
        sendPendingReports();
    if (!available || store().isPending(*sequence)) {
        qCInfo(lcServices, "Kept %s for upload", qUtf8Printable(describe(item)));
        notify([item](LeaderboardClientDelegate &delegate) { tellSaved(delegate, item); });
    }
}

template <typename T>
void LeaderboardClient::answer(LeaderboardResult<QList<T>> result, ListCompletion<T> completion)
{
    if (result.error)
        qCWarning(lcServices, "Leaderboard service did not answer: %s",
                  qUtf8Printable(result.error->message));
    later([completion = std::move(completion), result = std::move(result)] {
        completion(result.value, result.error);
    });
}

void LeaderboardClient::notify(std::function<void(LeaderboardClientDelegate &)> call)
{
    // The delegate is looked up on delivery: whoever is the delegate then, if
    // still alive, hears it.
    later([this, call = std::move(call)] {
        if (delegateObject)
            call(*delegate);
    });
}

void LeaderboardClient::later(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}
