#pragma once

#include "LeaderboardAchievement.h"
#include "LeaderboardBoardRequest.h"
#include "LeaderboardChallenge.h"
#include "LeaderboardClientDelegate.h"
#include "LeaderboardEntry.h"
#include "LeaderboardError.h"
#include "LeaderboardPlayer.h"
#include "LeaderboardResult.h"
#include "LeaderboardScore.h"
#include "LeaderboardService.h"
#include "LeaderboardViewPresenter.h"
#include "PendingReport.h"
#include "ServiceDatabase.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

class LeaderboardStore;

// The game's gateway to the leaderboard service. It keeps the signed-in
// player's record (best score per leaderboard, percent per achievement) in its
// own file, sends reports while the service is available and keeps them for
// later otherwise, only as many as the service can still use (LeaderboardStore
// says which); a report leaves the queue only once the service has kept it.
// Lives on the main thread and never waits there for the service; every
// callback and completion arrives through the event loop, never inside the
// call that caused it.
class LeaderboardClient : public QObject
{
    Q_OBJECT

public:
    using ErrorCompletion = std::function<void(const std::optional<LeaderboardError> &)>;
    template <typename T>
    using ListCompletion = std::function<void(const QList<T> &, const std::optional<LeaderboardError> &)>;
    using PhotoCompletion = std::function<void(const QImage &)>;
    // The group's code, empty when there was an error.
    using GroupCompletion = std::function<void(const QString &, const std::optional<LeaderboardError> &)>;

    // The client's records live in folder; the service is what it reports to.
    // A report waits up to busyTimeout for another game writing the records.
    LeaderboardClient(const QString &folder, std::unique_ptr<LeaderboardService> service,
                      std::chrono::milliseconds busyTimeout = ServiceDatabase::defaultBusyTimeout,
                      QObject *parent = nullptr);
    // Reports still kept in memory get a last chance to be written.
    ~LeaderboardClient() override;

    static QString fileName();

    // Once at launch: opens the client's records (the first use would otherwise).
    void setUp();

    // The delegate is held weakly: once it is destroyed it is called no more.
    // It must be a QObject too, so its destruction can be seen.
    template <typename Delegate>
    void setDelegate(Delegate *delegate)
    {
        static_assert(std::is_base_of_v<QObject, Delegate>
                          && std::is_base_of_v<LeaderboardClientDelegate, Delegate>,
                      "a leaderboard delegate is a QObject implementing LeaderboardClientDelegate");
        setDelegateObject(delegate, delegate);
    }
    void clearDelegate() { setDelegateObject(nullptr, nullptr); }

    // Available: a player is signed in and the service can be reached.
    bool isAvailable() const;
    // Answers isAvailable() and tells the delegate: a sign-in request first when
    // the service is reachable but nobody is signed in (and the player has not
    // declined in this run), then the availability dictionary, every time.
    // When available, sends what was kept for later.
    bool checkAvailability();
    // The player turned the sign-in down: no more sign-in requests until the
    // game starts again or somebody signs in.
    void declineSignIn();

    // Signs the player in with the service and remembers them; reports made
    // while nobody was signed in become theirs, and the photo, when given,
    // becomes theirs too, as does the group of a group code. The completion
    // hears how it went; when the service cannot be reached or refuses, the
    // delegate hears the error too.
    void signIn(const QString &displayName, bool isUnderage, const QImage &photo,
                const QString &groupCode, ErrorCompletion completion);
    void signOut();
    // Only while available: puts the player in the group with that code.
    void joinGroup(const QString &joinCode, ErrorCompletion completion);
    // Only while available: starts a group with the player in it, whose
    // code they give the others to join it by.
    void createGroup(GroupCompletion completion);

    // The value replaces the local best (0 when there is none yet) when it
    // beats it: greater for order 0, smaller for order 1. The value is sent
    // either way, or kept for later. The latest score is held in memory
    // until the event loop comes round, or until the client is next asked
    // anything, and only then written to the records: its caller keeps the
    // score durably, and a kill or a power cut that takes the report shows
    // in highestReportedScore(), so the caller can make it again. A report
    // that beats no best is written without waiting for the disk.
    void reportScore(qint32 value, const QString &leaderboardId, int order);
    // 0 when there is no best yet.
    qint32 bestScore(const QString &leaderboardId) const;
    // The highest score recorded for the leaderboard on this device, by any
    // player, sent or not; none before the first.
    std::optional<qint64> highestReportedScore(const QString &leaderboardId) const;

    // The local percent (clamped to 0..100) only ever rises; the report is
    // sent or kept for later.
    void reportAchievement(const QString &identifier, double percent, bool showsCompletionBanner);
    // 0.0 when never reported.
    double achievementProgress(const QString &identifier) const;

    // Only while available: clears the player's achievements here and on the service.
    void resetAchievements(ErrorCompletion completion);
    // While unavailable there is no completion but an error callback instead.
    void loadChallenges(ListCompletion<LeaderboardChallenge> completion);
    // What the leaderboard and achievement views show, from the service,
    // once the reports made before have been answered.
    void loadLeaderboardEntries(const QString &leaderboardId, ListCompletion<LeaderboardEntry> completion);
    // A page of a board as the service ranks it; the player's line is marked.
    void loadBoard(const BoardRequest &request, ListCompletion<LeaderboardEntry> completion);
    // Only while available: challenges the player with that display name to
    // beat score on the leaderboard.
    void challengePlayer(const QString &displayName, const QString &leaderboardId, qint64 score,
                         const QString &message, ErrorCompletion completion);
    void loadAchievements(ListCompletion<LeaderboardAchievement> completion);

    // The views of the player's records, on presenter; the client takes each
    // away when the player is done with it.
    void showLeaderboards(LeaderboardViewPresenter &presenter);
    void showAchievements(LeaderboardViewPresenter &presenter);

    // The signed-in player, only while available.
    std::optional<LeaderboardPlayer> localPlayer() const;
    // A null image when there is no player or no photo.
    void loadLocalPlayerPhoto(PhotoCompletion completion);

    // Whether reports are still on their way to the service, or a reset or
    // a view's load is: for whoever must wait until the service has answered
    // them all.
    bool isBusy() const { return heldScore || jobRunning || !jobs.isEmpty(); }

private:
    void setDelegateObject(QObject *object, LeaderboardClientDelegate *delegate);
    LeaderboardStore &store() const;
    std::optional<LeaderboardPlayer> signedInPlayer() const;
    QString currentPlayerId() const;
    LeaderboardError unavailabilityError() const;
    // The service's answer of a group the player is now in, remembered as
    // theirs; the log tells it with done or notDone.
    LeaderboardService::Answer<QString> keepGroup(const char *done, const char *notDone, GroupCompletion completion);
    QVariantMap availability() const;
    void announceAvailability();
    void showView(LeaderboardViewPresenter &presenter, LeaderboardViewPresenter::ViewState state);
    // A report as it is recorded: a score with its order, or an achievement,
    // and whether the service was available when it was made.
    struct UnrecordedReport
    {
        std::variant<LeaderboardScore, LeaderboardAchievement> item;
        int order = 0;
        bool whileAvailable = false;
    };
    // Records the held score and sends or keeps it, as reportScore() would
    // have done at once; before anything else the client does or tells.
    void handOverHeldScore();
    void recordAndSend(const UnrecordedReport &report);
    std::optional<qint64> record(const UnrecordedReport &report, bool available);
    const LeaderboardScore *heldScoreOn(const QString &leaderboardId) const;
    std::optional<qint64> recordInOrder(const UnrecordedReport &report);
    void recordUnrecorded();
    // Work with the service that must not overlap other such work, as a
    // reset and the reports it must not be overtaken by: each job runs once
    // those before it called their finished.
    using Job = std::function<void(std::function<void()> finished)>;
    void inTurn(Job job);
    void runJobs();
    // One pass over the player's queue, in turn; then runs after it.
    void sendPendingReports(const QString &playerId, std::function<void()> then = {});
    void sendFrom(QList<PendingReport> reports, qsizetype next, std::function<void()> passed);
    template <typename Item>
    void sendOrKeep(const Item &item, std::optional<qint64> sequence, bool whileAvailable);
    template <typename T>
    void answer(LeaderboardResult<QList<T>> result, ListCompletion<T> completion);
    template <typename T>
    LeaderboardService::Answer<QList<T>> relay(ListCompletion<T> completion);
    void complete(ErrorCompletion completion, const std::optional<LeaderboardError> &error);
    void notify(std::function<void(LeaderboardClientDelegate &)> call);
    void later(std::function<void()> work);

    QString folder;
    std::chrono::milliseconds busyTimeout;
    std::unique_ptr<LeaderboardService> leaderboardService;
    // The latest score, not yet in the records (see reportScore()).
    std::optional<UnrecordedReport> heldScore;
    QList<UnrecordedReport> unrecorded;
    mutable std::unique_ptr<LeaderboardStore> leaderboardStore;
    QPointer<QObject> delegateObject;
    bool signInDeclined = false;
    LeaderboardClientDelegate *delegate = nullptr;
    QList<Job> jobs;
    bool jobRunning = false;
    bool runningJobs = false;
};
