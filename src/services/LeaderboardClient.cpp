/*
 * Keeps a player's scores and achievements on the device and sends them to a leaderboard service
 * in the order they were made. A score is held in memory until the next event loop pass, then
 * written to the store, or to the unrecorded list while the store is busy, and sent from there.
 * Sending, resets and the loading of boards and achievements share one queue of jobs, run one at a
 * time, and each job must call finished to let the next start. Notices to the delegate are posted
 * to the event loop.
 */
#include "LeaderboardClient.h"

#include "LeaderboardService.h"
#include "LeaderboardStore.h"
#include "ServicesLog.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// These overloads share a name for both kinds of report, so the generic lambdas given to
// std::visit compile for either and the report's type picks the call.
void submit(LeaderboardService &service, const LeaderboardScore &score, LeaderboardService::Done done)
{
    service.submitScore(score, std::move(done));
}

void submit(LeaderboardService &service, const LeaderboardAchievement &achievement, LeaderboardService::Done done)
{
    service.submitAchievement(achievement, std::move(done));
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
    // Back within reach is what a check at launch would find: the sign-in
    // is offered or the queue sent. Out of reach, the delegate is told.
    connect(leaderboardService.get(), &LeaderboardService::reachabilityChanged, this, [this](bool reachable) {
        if (reachable)
            checkAvailability();
        else
            announceAvailability();
    });
}

LeaderboardClient::~LeaderboardClient()
{
    // The held score is newer than anything in unrecorded, so it goes to the end. It is only
    // written, not sent: an answer could no longer reach this client.
    if (heldScore)
        unrecorded.append(*std::exchange(heldScore, std::nullopt));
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
    // The first call of store opens the file, so this is also where a run finds out whether its
    // records will last.
    if (store().isPersistent())
        qCInfo(lcServices, "Leaderboard client set up, records in %s", qUtf8Printable(path));
    else
        qCWarning(lcServices, "Leaderboard client set up without %s: reports made in this run "
                              "are lost if they cannot be sent before it ends",
                  qUtf8Printable(path));
}

// The condition for talking to the service as a player. A remembered player alone is not enough
// while the service is out of reach.
bool LeaderboardClient::isAvailable() const
{
    return leaderboardService->isReachable() && signedInPlayer().has_value();
}

bool LeaderboardClient::checkAvailability()
{
    // Read once, so the whole check speaks of the state before lookAgain. When the service comes
    // within reach, the connection made in the constructor runs the check again.
    const bool reachable = leaderboardService->isReachable();
    if (!reachable)
        leaderboardService->lookAgain();
    const bool signedIn = signedInPlayer().has_value();
    if (reachable && !signedIn && !signInDeclined)
        notify([](LeaderboardClientDelegate &delegate) { delegate.signInRequested(); });
    announceAvailability();
    // Everything still waiting for this player goes now, including reports from earlier runs and
    // those just adopted from a guest.
    if (reachable && signedIn)
        sendPendingReports(currentPlayerId());
    return reachable && signedIn;
}

void LeaderboardClient::signIn(const QString &displayName, bool isUnderage, const QImage &photo,
                               const QString &groupCode, ErrorCompletion completion)
{
    leaderboardService->authenticate(
        displayName, isUnderage, photo, groupCode,
        [this, displayName, completion = std::move(completion)](const LeaderboardResult<LeaderboardPlayer> &result) {
            // A score made as a guest meanwhile is adopted with the others.
            handOverHeldScore();
            // A copy, because a sign-in the service accepted can still fail here, when the store
            // cannot adopt the reports or remember the player.
            std::optional<LeaderboardError> error = result.error;
            // Adopting first: should the next step not happen, the reports wait for
            // this player's next sign-in rather than for anybody's.
            if (!error
                && !(store().adoptGuestReports(result.value.playerId) && store().setSignedInPlayer(result.value)))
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
                // Comes after the player is stored, since it looks the player up again: it
                // announces the new state and sends the adopted reports.
                checkAvailability();
            }
            complete(completion, error);
        });
}

void LeaderboardClient::declineSignIn()
{
    qCInfo(lcServices, "The player declined to sign in; not asked again in this run");
    signInDeclined = true;
}

void LeaderboardClient::signOut()
{
    // Written before the sign-in is dropped. The score carries its player's id from when it was
    // made, so it still goes out as theirs.
    handOverHeldScore();
    if (!store().setSignedInPlayer(std::nullopt))
        qCWarning(lcServices, "Sign-out could not be remembered on this device");
    else
        qCInfo(lcServices, "Signed out of the leaderboard service");
    // Only announces, where checkAvailability would ask the player to sign in again right after
    // signing out.
    announceAvailability();
}

void LeaderboardClient::joinGroup(const QString &joinCode, ErrorCompletion completion)
{
    // Fits a completion that wants only the error to the form keepGroup takes. heard itself is
    // never empty, so the test for an empty completion has to be made inside it.
    const auto heard = [completion = std::move(completion)](const QString &, const std::optional<LeaderboardError> &error) {
        if (completion)
            completion(error);
    };
    // Made before availability is known, so that a refusal here and an answer from the service
    // take the same path: logged, then handed on by the event loop.
    auto joined = keepGroup("Joined a group", "No group joined", heard);
    if (isAvailable())
        leaderboardService->joinGroup(currentPlayerId(), joinCode, std::move(joined));
    else
        joined({{}, unavailabilityError()});
}

void LeaderboardClient::createGroup(GroupCompletion completion)
{
    auto started = keepGroup("Started a group", "No group started", std::move(completion));
    if (isAvailable())
        leaderboardService->createGroup(currentPlayerId(), std::move(started));
    else
        started({{}, unavailabilityError()});
}

// Only the player who asked gets the group: one who signed in meanwhile
// keeps theirs.
LeaderboardService::Answer<QString> LeaderboardClient::keepGroup(const char *done, const char *notDone,
                                                                 GroupCompletion completion)
{
    // The id is taken when the group is asked for, not when the answer comes. If A asks, signs out
    // and B signs in, the answer finds B's id and leaves B's record alone.
    return [this, done, notDone, playerId = currentPlayerId(),
            completion = std::move(completion)](const LeaderboardResult<QString> &result) {
        std::optional<LeaderboardError> error = result.error;
        // Read afresh, so that only the group code changes in the record and the rest stays as it
        // is stored now.
        std::optional<LeaderboardPlayer> player = signedInPlayer();
        if (!error && player && player->playerId == playerId) {
            player->groupCode = result.value;
            if (!store().setSignedInPlayer(player))
                error = LeaderboardError::unavailable(
                    QStringLiteral("The group could not be remembered on this device."));
        }
        if (error)
            qCWarning(lcServices, "%s: %s", notDone, qUtf8Printable(error->message));
        else
            qCInfo(lcServices, "%s", done);
        // The asker still hears the code when someone else has signed in meanwhile. After an error
        // the code is empty.
        if (completion)
            later([completion, code = error ? QString() : result.value, error] { completion(code, error); });
    };
}

void LeaderboardClient::reportScore(qint32 value, const QString &leaderboardId, int order)
{
    // The one score before it goes first, so at most one is ever held: the
    // latest, which the caller's durable score stands for.
    handOverHeldScore();
    // Looked up once for both the score's owner and the availability below. Without a player the
    // score belongs to the guest, to be adopted at the next sign-in.
    const std::optional<LeaderboardPlayer> player = signedInPlayer();
    const LeaderboardScore score{leaderboardId, value, player ? player->playerId : LeaderboardStore::guestPlayerId(),
                                 QDateTime::currentDateTimeUtc()};
    // Availability is noted as it is now, because the score is handed over later, when the
    // connection or the player may have changed. With two scores in one pass, the second call
    // writes the first score, the first queued call writes the second, and the last finds nothing
    // held.
    heldScore = UnrecordedReport{score, order, player && leaderboardService->isReachable()};
    // Written once the caller's own work, which the player waits for, is
    // done: the next pass of the event loop, well before a player's next key.
    QMetaObject::invokeMethod(this, [this] { handOverHeldScore(); }, Qt::QueuedConnection);
}

// The held score is not in the store yet, so it is compared here; otherwise the best would lag
// behind a score just made. It counts only for the player it was made by, and order decides which
// of two values is better.
qint32 LeaderboardClient::bestScore(const QString &leaderboardId) const
{
    const QString playerId = currentPlayerId();
    qint64 best = store().bestScore(playerId, leaderboardId).value_or(0);
    if (const LeaderboardScore *held = heldScoreOn(leaderboardId);
        held && held->playerId == playerId && LeaderboardStore::beatsBest(held->value, best, heldScore->order))
        best = held->value;
    // Only 32-bit values are ever reported, so the best fits.
    return qint32(best);
}

std::optional<qint64> LeaderboardClient::highestReportedScore(const QString &leaderboardId) const
{
    std::optional<qint64> highest = store().highestReportedScore(leaderboardId);
    // No player is asked for, so a held score counts whoever made it. With nothing stored and 40
    // held the answer is 40; with 90 stored it stays 90; with neither it is empty.
    if (const LeaderboardScore *held = heldScoreOn(leaderboardId))
        highest = std::max(highest.value_or(held->value), held->value);
    return highest;
}

// The pointer leads into heldScore, so it is good only until the score is handed over. Callers
// must not keep it across a call that may do that.
const LeaderboardScore *LeaderboardClient::heldScoreOn(const QString &leaderboardId) const
{
    const LeaderboardScore *held = heldScore ? std::get_if<LeaderboardScore>(&heldScore->item) : nullptr;
    return held && held->leaderboardId == leaderboardId ? held : nullptr;
}

void LeaderboardClient::reportAchievement(const QString &identifier, double percent,
                                          bool showsCompletionBanner)
{
    // The achievement is written at once, so the score held from before it has to go first to keep
    // the order in which they were made.
    handOverHeldScore();
    // NaN is caught first because std::clamp would let it through, every comparison with it being
    // false. 150 becomes 100 and -5 becomes 0.
    const double clamped = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
    const LeaderboardAchievement achievement{identifier, clamped, showsCompletionBanner,
                                             currentPlayerId(), QDateTime::currentDateTimeUtc()};
    // The 0 fills the place of order, which record reads only for scores.
    recordAndSend({achievement, 0, isAvailable()});
}

double LeaderboardClient::achievementProgress(const QString &identifier) const
{
    return store().achievementPercent(currentPlayerId(), identifier);
}

void LeaderboardClient::resetAchievements(ErrorCompletion completion)
{
    if (!isAvailable()) {
        const LeaderboardError error = unavailabilityError();
        qCWarning(lcServices, "Achievements not reset: %s", qUtf8Printable(error.message));
        complete(completion, error);
        return;
    }
    // In turn with the reports: none sent before the reset may arrive after it.
    inTurn([this, playerId = currentPlayerId(), completion = std::move(completion)](std::function<void()> finished) {
        leaderboardService->resetAchievements(
            playerId, [this, playerId, completion, finished](std::optional<LeaderboardError> error) {
                // The device's own records are cleared only once the service has cleared its own,
                // so after a refusal the progress shown here stays.
                if (!error && !store().clearAchievements(playerId))
                    error = LeaderboardError::unavailable(
                        QStringLiteral("The achievements on this device could not be cleared."));
                if (error)
                    qCWarning(lcServices, "Achievements not reset: %s", qUtf8Printable(error->message));
                else
                    qCInfo(lcServices, "Achievements reset");
                complete(completion, error);
                // Needed after success and failure alike: without it no later report, board or
                // reset would ever run.
                finished();
            });
    });
}

void LeaderboardClient::loadChallenges(ListCompletion<LeaderboardChallenge> completion)
{
    // When unavailable, the delegate hears the error and the completion is not called; the
    // completion hears only what the service answers.
    if (!isAvailable()) {
        notify([error = unavailabilityError()](LeaderboardClientDelegate &delegate) {
            delegate.errorOccurred(error);
        });
        return;
    }
    // Asked straight away and not in turn, so it does not wait for reports still being sent.
    leaderboardService->loadChallenges(currentPlayerId(), relay(std::move(completion)));
}

void LeaderboardClient::loadLeaderboardEntries(const QString &leaderboardId,
                                               ListCompletion<LeaderboardEntry> completion)
{
    // Left at its defaults apart from these two fields, the request asks for the top of the
    // all-time board of every player, here with 100 lines.
    BoardRequest everyone;
    everyone.leaderboardId = leaderboardId;
    everyone.count = BoardRequest::maximumCount;
    loadBoard(everyone, std::move(completion));
}

void LeaderboardClient::loadBoard(const BoardRequest &request, ListCompletion<LeaderboardEntry> completion)
{
    if (!isAvailable()) {
        // Nothing is put in the job queue when the service cannot be asked, but the completion
        // still hears the error, on a later pass of the event loop.
        answer<LeaderboardEntry>({{}, unavailabilityError()}, std::move(completion));
        return;
    }
    // In turn with the reports, so the board shows the scores made before it was asked for.
    inTurn([this, request, playerId = currentPlayerId(), completion = relay(std::move(completion))](
               std::function<void()> finished) {
        leaderboardService->loadBoard(request, playerId, [completion, finished](const auto &result) {
            completion(result);
            finished();
        });
    });
}

void LeaderboardClient::challengePlayer(const QString &displayName, const QString &leaderboardId,
                                        qint64 score, const QString &message, ErrorCompletion completion)
{
    // Used as the service's answer and for the refusal below, so both are logged and completed in
    // the same way.
    const auto sent = [this, leaderboardId, completion = std::move(completion)](
                          const std::optional<LeaderboardError> &error) {
        if (error)
            qCWarning(lcServices, "No challenge sent: %s", qUtf8Printable(error->message));
        else
            qCInfo(lcServices, "Challenged another player on %s", qUtf8Printable(leaderboardId));
        complete(completion, error);
    };
    if (isAvailable())
        leaderboardService->challengePlayer(currentPlayerId(), displayName, leaderboardId, score, message, sent);
    else
        sent(unavailabilityError());
}

void LeaderboardClient::loadAchievements(ListCompletion<LeaderboardAchievement> completion)
{
    if (!isAvailable()) {
        answer<LeaderboardAchievement>({{}, unavailabilityError()}, std::move(completion));
        return;
    }
    // In turn, so reports queued before this call have been tried by the time the service lists
    // the achievements. The player's id is fixed now, in case another signs in before the job's
    // turn.
    inTurn([this, playerId = currentPlayerId(), completion = relay(std::move(completion))](
               std::function<void()> finished) {
        leaderboardService->loadAchievements(playerId, [completion, finished](const auto &result) {
            completion(result);
            finished();
        });
    });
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
    // The callback holds the presenter by reference, so the presenter must outlive the view it
    // presents.
    presenter.presentLeaderboardView(state, [&presenter] { presenter.dismissLeaderboardView(); });
}

std::optional<LeaderboardPlayer> LeaderboardClient::localPlayer() const
{
    // Empty while the service is out of reach, even if a player is remembered; signedInPlayer
    // answers without regard to the connection.
    return isAvailable() ? signedInPlayer() : std::nullopt;
}

void LeaderboardClient::loadLocalPlayerPhoto(PhotoCompletion completion)
{
    const auto player = localPlayer();
    if (!player) {
        // Posted rather than called, so the caller has returned before the completion runs. A null
        // image stands both for no player and for a photo that could not be loaded.
        later([completion = std::move(completion)] { completion({}); });
        return;
    }
    leaderboardService->loadPhoto(
        player->playerId,
        [name = player->displayName, completion = std::move(completion)](const LeaderboardResult<QImage> &result) {
            if (result.error)
                qCWarning(lcServices, "No photo of %s: %s", qUtf8Printable(name),
                          qUtf8Printable(result.error->message));
            completion(result.error ? QImage() : result.value);
        });
}

void LeaderboardClient::setDelegateObject(QObject *object, LeaderboardClientDelegate *newDelegate)
{
    // notify tests this object before it calls through the delegate, so the two must be set
    // together and belong together. With a null object, notices are dropped.
    delegateObject = object;
    delegate = newDelegate;
}

LeaderboardStore &LeaderboardClient::store() const
{
    // Opened on first use, from const methods too, so a call made before setUp finds the same
    // store.
    if (!leaderboardStore)
        leaderboardStore = std::make_unique<LeaderboardStore>(QDir(folder).filePath(fileName()), busyTimeout);
    return *leaderboardStore;
}

// A player remembered here whose sign-in the service does not have (one
// signed in with another service, before the settings named this one) is as
// good as nobody: the sign-in is offered again, and the reports made
// meanwhile wait as a guest's for it.
std::optional<LeaderboardPlayer> LeaderboardClient::signedInPlayer() const
{
    std::optional<LeaderboardPlayer> player = store().signedInPlayer();
    if (player && !leaderboardService->knowsSignIn(player->playerId))
        return std::nullopt;
    return player;
}

// Never without an answer: with nobody signed in, records are read and written under the guest's
// id.
QString LeaderboardClient::currentPlayerId() const
{
    const auto player = signedInPlayer();
    return player ? player->playerId : LeaderboardStore::guestPlayerId();
}

LeaderboardError LeaderboardClient::unavailabilityError() const
{
    // Meant for when isAvailable is false. Once the service is known to be reachable, a missing
    // player is the only reason left.
    if (!leaderboardService->isReachable())
        return LeaderboardError::offline();
    return LeaderboardError::unavailable(QStringLiteral("No player is signed in."));
}

// A receiver can tell the two forms apart by their keys: status alone when available, title and
// message when not.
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

void LeaderboardClient::handOverHeldScore()
{
    // Emptied before the score is passed on, because recording and sending come back here through
    // later and inTurn. They then find nothing held, where otherwise the same score would be
    // recorded again without end.
    if (heldScore)
        recordAndSend(*std::exchange(heldScore, std::nullopt));
}

void LeaderboardClient::recordAndSend(const UnrecordedReport &report)
{
    // Written before it is sent, so a send that fails leaves the report in the store. The sequence
    // is empty if it could not be written.
    const std::optional<qint64> sequence = recordInOrder(report);
    std::visit([&](const auto &item) { sendOrKeep(item, sequence, report.whileAvailable); }, report.item);
}

std::optional<qint64> LeaderboardClient::record(const UnrecordedReport &report, bool available)
{
    // While available every report goes, each in turn, so the service hears
    // every value; only what waits for it is cut down to what it can use.
    const auto queueing = available ? LeaderboardStore::Queueing::Whole : LeaderboardStore::Queueing::Compacted;
    return std::visit(
        [&](const auto &item) {
            // Decided at compile time, since each branch compiles only for its own kind of report.
            // An empty result means the store did not take it.
            if constexpr (std::is_same_v<std::decay_t<decltype(item)>, LeaderboardScore>)
                return store().recordScore(item, report.order, queueing);
            else
                return store().recordAchievement(item, queueing);
        },
        report.item);
}

// Another game on the same profile may hold the file for longer than a
// report waits. What cannot be written yet is kept here, in order, and goes
// in before any later report, so none is lost or overtaken.
std::optional<qint64> LeaderboardClient::recordInOrder(const UnrecordedReport &report)
{
    recordUnrecorded();
    // Not even tried while an older report waits. With A and B waiting, if A is written and B
    // fails, C joins behind B and the list is B, C.
    const std::optional<qint64> sequence = unrecorded.isEmpty() ? record(report, report.whileAvailable) : std::nullopt;
    if (!sequence)
        unrecorded.append(report);
    return sequence;
}

void LeaderboardClient::recordUnrecorded()
{
    // Removed only once written, and the loop stops at the first failure, so the order holds.
    // Availability is taken as it is now, not as it was when the report was made.
    while (!unrecorded.isEmpty() && record(unrecorded.first(), isAvailable()))
        unrecorded.removeFirst();
}

void LeaderboardClient::inTurn(Job job)
{
    // A job asked for after a report comes after its sending.
    handOverHeldScore();
    // Appended even when the queue is empty, so there is one way to start a job. The job must call
    // finished exactly once, at once or later.
    jobs.append(std::move(job));
    runJobs();
}

void LeaderboardClient::runJobs()
{
    // A job that finishes inside its own call lets the next one start here,
    // in this loop, rather than one call deeper.
    if (runningJobs)
        return;
    // Two flags: runningJobs says this loop is on the stack, jobRunning that a job has yet to
    // finish. A job waiting for the service ends the loop with jobRunning still set, and its
    // finished starts the loop again.
    runningJobs = true;
    while (!jobRunning && !jobs.isEmpty()) {
        jobRunning = true;
        // Taken off the list before it runs, since the job may itself add others.
        const Job job = jobs.takeFirst();
        job([this] {
            jobRunning = false;
            runJobs();
        });
    }
    runningJobs = false;
}

// The player whose reports they are, who may have signed out since they were
// made: reports go with their sign-in, not with whoever is signed in now.
void LeaderboardClient::sendPendingReports(const QString &playerId, std::function<void()> then)
{
    inTurn([this, playerId, then = std::move(then)](std::function<void()> finished) {
        // The list is read when the job's turn comes, not when it was asked for, so nothing
        // already sent goes twice. If reports 2 and 3 are made while 1 is being sent, the second
        // job sends both and the third finds an empty list.
        recordUnrecorded();
        sendFrom(store().pendingReports(playerId), 0, [then, finished] {
            if (then)
                then();
            finished();
        });
    });
}

// Strictly in the order they were made: the first that fails stops the
// rest, so no report ever overtakes an older one. One the service refused for
// good is of no use kept: it would hold back every later report forever.
void LeaderboardClient::sendFrom(QList<PendingReport> reports, qsizetype next, std::function<void()> passed)
{
    // Reachability is tested before each report, as the connection may go midway; the rest then
    // stay pending. An empty list passes at once. Every way out must call passed, which ends the
    // job.
    if (next == reports.size() || !leaderboardService->isReachable()) {
        passed();
        return;
    }
    // A copy, because the list is moved into the callback below while this report is still in use.
    const PendingReport report = reports.at(next);
    std::visit(
        [&](const auto &item) {
            submit(*leaderboardService, item,
                   [this, item, sequence = report.sequence, reports = std::move(reports), next,
                    passed = std::move(passed)](const std::optional<LeaderboardError> &error) {
                       notify([item, error](LeaderboardClientDelegate &delegate) { tellReported(delegate, item, error); });
                       // The report stays in the store for the next sending. If the second of
                       // three fails this way, the first is gone and the second and third wait.
                       if (error && !error->isFinal) {
                           qCWarning(lcServices, "Sending %s failed, kept for later: %s",
                                     qUtf8Printable(describe(item)), qUtf8Printable(error->message));
                           passed();
                           return;
                       }
                       if (error)
                           qCWarning(lcServices, "The service refused %s for good, so it is not kept: %s",
                                     qUtf8Printable(describe(item)), qUtf8Printable(error->message));
                       else
                           qCInfo(lcServices, "Sent %s", qUtf8Printable(describe(item)));
                       // Reached after success and after a final refusal; in both cases the report
                       // must leave the store before the next one is sent.
                       if (!store().removePending(sequence))
                           qCWarning(lcServices, "Sent %s but could not forget it; it will go again",
                                     qUtf8Printable(describe(item)));
                       sendFrom(reports, next + 1, passed);
                   });
        },
        report.item);
}

// Exactly one notice of keeping goes out for a report that stays here. One that leaves the queue
// is told of by sendFrom instead.
template <typename Item>
void LeaderboardClient::sendOrKeep(const Item &item, std::optional<qint64> sequence, bool whileAvailable)
{
    if (!sequence) {
        qCWarning(lcServices, "Kept %s in memory: the records on this device are busy; "
                              "it is written with the next report",
                  qUtf8Printable(describe(item)));
        notify([item](LeaderboardClientDelegate &delegate) { tellSaved(delegate, item); });
        return;
    }
    // A guest's report gets no further than this, since availability needs a signed-in player.
    if (!whileAvailable) {
        qCInfo(lcServices, "Kept %s for upload", qUtf8Printable(describe(item)));
        notify([item](LeaderboardClientDelegate &delegate) { tellSaved(delegate, item); });
        return;
    }
    // Through the queue even when available, so a new report never overtakes older ones.
    sendPendingReports(item.playerId, [this, item, sequence = *sequence] {
        // The sending has ended by now. A report no longer pending was sent or refused for good,
        // and the delegate has heard so; one still pending was held back by a failure, its own or
        // an older report's.
        if (!store().isPending(sequence))
            return;
        qCInfo(lcServices, "Kept %s for upload", qUtf8Printable(describe(item)));
        notify([item](LeaderboardClientDelegate &delegate) { tellSaved(delegate, item); });
    });
}

template <typename T>
void LeaderboardClient::answer(LeaderboardResult<QList<T>> result, ListCompletion<T> completion)
{
    if (result.error)
        qCWarning(lcServices, "Leaderboard service did not answer: %s",
                  qUtf8Printable(result.error->message));
    // For answers the client gives without the service. The completion must not be empty, as it is
    // called without a test.
    later([completion = std::move(completion), result = std::move(result)] {
        completion(result.value, result.error);
    });
}

template <typename T>
LeaderboardService::Answer<QList<T>> LeaderboardClient::relay(ListCompletion<T> completion)
{
    // Calls the completion directly inside the service's answer, so in loadBoard and
    // loadAchievements it runs before finished lets the next job start.
    return [completion = std::move(completion)](const LeaderboardResult<QList<T>> &result) {
        if (result.error)
            qCWarning(lcServices, "Leaderboard service did not answer: %s", qUtf8Printable(result.error->message));
        completion(result.value, result.error);
    };
}

void LeaderboardClient::complete(ErrorCompletion completion, const std::optional<LeaderboardError> &error)
{
    // An empty completion is allowed here, for callers who do not need to know the outcome.
    if (completion)
        later([completion = std::move(completion), error] { completion(error); });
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
    // Whatever the client tells, it has told of the score before first.
    handOverHeldScore();
    // Queued work runs after the current call has returned to the event loop, in the order it was
    // posted, and Qt drops it if this client is destroyed first, so capturing this in it is sound.
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}
