/*
 * Checks the leaderboard client on top of the embedded service, with both keeping their files in
 * one temporary profile. Reports go from the client through its own store of waiting reports to
 * the service, and a recording delegate notes the callbacks that come back. Answers arrive later,
 * through the event loop, so tests call settle() before they look at results. Failures and
 * relaunches are made by turning reachability off, by holding a write lock on one of the two
 * files, or by rebuilding the client with restart().
 */
#include "EmbeddedLeaderboardService.h"
#include "GameCenterIds.h"
#include "LeaderboardClient.h"
#include "LeaderboardWaits.h"
#include "LeaderboardStore.h"
#include "QStringPrinter.h"
#include "RecordingLeaderboardDelegate.h"
#include "TempProfile.h"
#include "WriteLock.h"

#include <QCoreApplication>
#include <QTest>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace {

const QString board = GameCenterIds::highScoresLeaderboard;
const QString fiveStories = GameCenterIds::fiveStoriesAchievement;
const QString tenStories = GameCenterIds::tenStoriesAchievement;

// Keeps the order of the scores, so a comparison checks the order in which they arrived as well as
// their values.
QList<qint64> values(const QList<LeaderboardScore> &scores)
{
    QList<qint64> result;
    for (const LeaderboardScore &score : scores)
        result.append(score.value);
    return result;
}

// A wait that does not succeed fails the test but lets it go on, so later checks in the same test
// may fail as a result.
void settle(const LeaderboardClient &client)
{
    EXPECT_TRUE(waitForReports(client));
}

class LeaderboardClientTest : public ::testing::Test
{
protected:
    // Locked files fail quickly here; a second game's brief writes are
    // waited for with the real timeouts in their own tests.
    static constexpr std::chrono::milliseconds shortWait{50};

    // The first start takes the same path as a relaunch, so both are set up alike.
    void SetUp() override { restart(); }

    // A new client and service over the same profile folder, as after a relaunch.
    void restart()
    {
        // The old client goes first, and the service it owns goes with it. Whatever it still
        // writes on its way out is done before the new client opens the same files.
        client.reset();
        auto embedded = std::make_unique<EmbeddedLeaderboardService>(profile.path(), shortWait);
        // Taken before the service is moved into the client, which owns it from then on. The
        // pointer holds until the next restart(), and a service switched to unreachable is
        // replaced there by a new one.
        service = embedded.get();
        client = std::make_unique<LeaderboardClient>(profile.path(), std::move(embedded), shortWait);
        client->setUp();
        // The old recorder dies here, after the client that pointed to it, and the new one starts
        // with no calls noted.
        delegate = std::make_unique<RecordingLeaderboardDelegate>();
        client->setDelegate(delegate.get());
    }

    // Signs in, lets the reports that were waiting go out, and then clears the recorder, so a
    // test's list of calls starts empty. A test that wants to see the callbacks of the sign-in
    // itself must use signInAndWait() directly. The id is empty if nobody ended up signed in.
    QString signIn(const QString &name = QStringLiteral("Ada"))
    {
        EXPECT_TRUE(signInAndWait(*client, name));
        settle(*client);
        delegate->clear();
        return client->localPlayer().value_or(LeaderboardPlayer{}).playerId;
    }

    // Reads from the service and not through the client, so it shows what has arrived and not what
    // is still waiting.
    QList<qint64> serviceScores(const QString &playerId) const
    {
        return values(service->submittedScores(playerId));
    }

    double serviceProgress(const QString &identifier)
    {
        // Stays at -1 if the callback never runs. Once it has run, 0.0 means that the service
        // knows no progress for this achievement.
        double percent = -1;
        client->loadAchievements([&](const QList<LeaderboardAchievement> &achievements,
                                     const std::optional<LeaderboardError> &error) {
            EXPECT_FALSE(error.has_value());
            percent = 0.0;
            for (const LeaderboardAchievement &achievement : achievements)
                if (achievement.identifier == identifier)
                    percent = achievement.percentComplete;
        });
        // The callback writes to a local variable, so it has to run before this function returns.
        settle(*client);
        return percent;
    }

    // Declared first and so destroyed last: the client may still write to the folder while it is
    // being destroyed.
    TempProfile profile;
    EmbeddedLeaderboardService *service = nullptr;
    std::unique_ptr<LeaderboardClient> client;
    // Declared after the client and so destroyed before it. The client therefore has to cope with
    // a delegate that is already gone.
    std::unique_ptr<RecordingLeaderboardDelegate> delegate;
};

struct BestScoreCase
{
    const char *name;
    // With 0 the greater value is the better one, with 1 the smaller.
    int order;
    QList<qint32> reports;
    qint32 expectedBest;

    friend void PrintTo(const BestScoreCase &sample, std::ostream *out) { *out << sample.name; }
};

class LeaderboardBestScoreTest : public LeaderboardClientTest,
                                 public ::testing::WithParamInterface<BestScoreCase>
{
};

// The best is the client's own record, while the service must get each value in the order
// reported, better or not.
TEST_P(LeaderboardBestScoreTest, KeepsTheBestByOrderAndSendsEveryValue)
{
    const BestScoreCase &sample = GetParam();
    const QString playerId = signIn();
    for (const qint32 value : sample.reports)
        client->reportScore(value, board, sample.order);
    settle(*client);

    EXPECT_EQ(client->bestScore(board), sample.expectedBest);
    // Reports are 32-bit and the service's scores 64-bit, so the list is widened before the two
    // are compared.
    QList<qint64> sent(sample.reports.begin(), sample.reports.end());
    EXPECT_EQ(serviceScores(playerId), sent);
}

// Having no best yet counts as 0, and a report must beat that too. With order 1 the reports 5, -3,
// 9, -7 give 0, -3, -3, -7, while 1 and 12 leave the 0 standing. With order 0 the same happens to
// -4 and -9.
INSTANTIATE_TEST_SUITE_P(
    Orders, LeaderboardBestScoreTest,
    ::testing::Values(BestScoreCase{"NoReportMeansZero", 0, {}, 0},
                      BestScoreCase{"GreaterReplacesForOrder0", 0, {5, 3, 9, 7}, 9},
                      BestScoreCase{"SmallerReplacesForOrder1", 1, {5, -3, 9, -7}, -7},
                      BestScoreCase{"PositivesNeverBeatTheZeroOfNoBestForOrder1", 1, {1, 12}, 0},
                      BestScoreCase{"NegativesNeverBeatTheZeroOfNoBestForOrder0", 0, {-4, -9}, 0},
                      BestScoreCase{"EqualValueKeepsBest", 1, {-6, -6}, -6},
                      BestScoreCase{"ExtremesOf32Bits", 0,
                                    {std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()},
                                    std::numeric_limits<qint32>::max()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LeaderboardClientTest, BestScoreBelongsToThePlayer)
{
    signIn(QStringLiteral("Ada"));
    // Not waited for before the next sign-in, so the 40 must be credited to the player who was
    // signed in when it was reported.
    client->reportScore(40, board, 0);
    signIn(QStringLiteral("Grace"));
    EXPECT_EQ(client->bestScore(board), 0);
    client->reportScore(3, board, 0);
    // Going back to Ada must bring up her 40, not the 3 that Grace made in between.
    signIn(QStringLiteral("Ada"));
    EXPECT_EQ(client->bestScore(board), 40);
}

TEST_F(LeaderboardClientTest, SentReportsAreAnsweredOnTheMainThreadAfterTheCall)
{
    signIn();
    client->reportScore(10, board, 0);
    client->reportAchievement(fiveStories, 100.0, true);
    // The event loop has not run since the two reports, so a call noted by now could only have
    // been made from inside them.
    EXPECT_TRUE(delegate->calls().isEmpty()) << "a callback came inside the call";

    settle(*client);
    EXPECT_EQ(delegate->calls(),
              QStringList({"scoreReported 10", "achievementReported complete5levelsquorrin1 100"}));
    EXPECT_EQ(delegate->callsOffMainThread, 0);
}

TEST_F(LeaderboardClientTest, ReportsWhileNobodyIsSignedInWaitForTheNextPlayer)
{
    client->reportScore(7, board, 0);
    client->reportScore(5, board, 0);
    client->reportAchievement(fiveStories, 100.0, true);
    settle(*client);
    // With nobody signed in a report is answered as saved, not as reported.
    EXPECT_EQ(delegate->calls(),
              QStringList({"scoreSaved 7", "scoreSaved 5",
                           "achievementSaved complete5levelsquorrin1 100"}));
    // The best counts at once, before any player exists to own it: 7 stands against the later 5.
    EXPECT_EQ(client->bestScore(board), 7);

    // Signing in sends the waiting reports in the order made, and the new player takes over the
    // best score and the progress.
    const QString playerId = signIn();
    EXPECT_EQ(serviceScores(playerId), QList<qint64>({7, 5}));
    EXPECT_EQ(serviceProgress(fiveStories), 100.0);
    EXPECT_EQ(client->bestScore(board), 7);
    EXPECT_EQ(client->achievementProgress(fiveStories), 100.0);
}

// Long play with nobody signed in: every report is saved as before, yet
// the queue keeps only what the service can use, and signing in sends the
// first and the latest score and the achievement, in the order made.
TEST_F(LeaderboardClientTest, ManyReportsWhileNobodyIsSignedInKeepTheQueueSmall)
{
    constexpr int answers = 400;
    QStringList saved;
    for (int score = 1; score <= answers; ++score) {
        client->reportScore(score, board, 1);
        saved.append(QStringLiteral("scoreSaved %1").arg(score));
        // True at 100, 200, 300 and 400, so the same finished achievement is reported four times.
        if (score % 100 == 0) {
            client->reportAchievement(fiveStories, 100.0, true);
            saved.append(QStringLiteral("achievementSaved complete5levelsquorrin1 100"));
        }
    }
    settle(*client);
    EXPECT_EQ(delegate->calls(), saved);
    // Opens the client's own file a second time to count what is waiting in it, without going
    // through the client.
    const LeaderboardStore records(profile.file(LeaderboardClient::fileName()));
    // Out of 400 scores and 4 achievement reports just score 1, score 400 and one achievement are
    // left.
    EXPECT_EQ(records.pendingReports(LeaderboardStore::guestPlayerId()).size(), 3);

    delegate->clear();
    // Called directly because the fixture's signIn() would clear the very callbacks that are
    // compared below.
    ASSERT_TRUE(signInAndWait(*client, QStringLiteral("Ada")));
    settle(*client);
    EXPECT_EQ(delegate->calls(),
              QStringList({"availabilityChanged", "scoreReported 1", "scoreReported 400",
                           "achievementReported complete5levelsquorrin1 100"}));
    const QString playerId = client->localPlayer().value_or(LeaderboardPlayer{}).playerId;
    EXPECT_EQ(serviceScores(playerId), QList<qint64>({1, answers}));
    EXPECT_EQ(serviceProgress(fiveStories), 100.0);
    // Nothing may stay in the queue under the player's own id once the sends have been answered,
    // or it would be sent again.
    EXPECT_TRUE(records.pendingReports(playerId).isEmpty());
}

TEST_F(LeaderboardClientTest, GuestBestMergesWithThePlayersOwn)
{
    const QString playerId = signIn();
    client->reportScore(20, board, 0);
    client->signOut();
    client->reportScore(30, board, 0);
    client->reportScore(10, board, 0);
    client->reportAchievement(tenStories, 40.0, false);
    settle(*client);

    // Signing in adds the guest's record to Ada's: 30 beats her own 20 and becomes her best, and
    // the service gets 30 and 10 after the 20 it already has.
    signIn();
    EXPECT_EQ(client->bestScore(board), 30);
    EXPECT_EQ(client->achievementProgress(tenStories), 40.0);
    EXPECT_EQ(serviceScores(playerId), QList<qint64>({20, 30, 10}));
    // The guest starts again from 0, so the next player to sign in does not inherit the same
    // scores.
    client->signOut();
    EXPECT_EQ(client->bestScore(board), 0) << "the guest record was handed over";
}

TEST_F(LeaderboardClientTest, ReportsWhileUnreachableSurviveARestartAndGoInOrder)
{
    const QString playerId = signIn();
    service->setReachable(false);
    client->reportScore(1, board, 0);
    client->reportAchievement(fiveStories, 100.0, true);
    client->reportScore(2, board, 0);
    settle(*client);
    EXPECT_EQ(delegate->calls(),
              QStringList({"scoreSaved 1", "achievementSaved complete5levelsquorrin1 100",
                           "scoreSaved 2"}));

    // The client that took the reports is gone, so they can only come from the file. The new
    // service starts out reachable.
    restart();
    // Nothing has been sent so far. The availability check below is what sets the waiting reports
    // going, oldest first.
    EXPECT_TRUE(serviceScores(playerId).isEmpty());
    EXPECT_TRUE(client->checkAvailability());
    settle(*client);
    EXPECT_EQ(delegate->calls(),
              QStringList({"availabilityChanged", "scoreReported 1",
                           "achievementReported complete5levelsquorrin1 100", "scoreReported 2"}));
    EXPECT_EQ(serviceScores(playerId), QList<qint64>({1, 2}));
    EXPECT_EQ(serviceProgress(fiveStories), 100.0);

    // A second check must find the queue empty: reports that were sent are taken out of it, and
    // just the answer to the check itself comes back.
    delegate->clear();
    client->checkAvailability();
    settle(*client);
    EXPECT_EQ(delegate->calls(), QStringList({"availabilityChanged"})) << "sent twice";
    EXPECT_EQ(serviceScores(playerId), QList<qint64>({1, 2}));
}

TEST_F(LeaderboardClientTest, NewReportWaitsBehindOlderOnes)
{
    const QString playerId = signIn();
    service->setReachable(false);
    client->reportScore(1, board, 0);
    // Score 1 is still waiting when the service returns. The service keeps scores in order of
    // arrival, so a 2 sent ahead of it would show as 2, 1.
    service->setReachable(true);
    client->reportScore(2, board, 0);
    settle(*client);
    EXPECT_EQ(serviceScores(playerId), QList<qint64>({1, 2}));
}

TEST_F(LeaderboardClientTest, FailedSendIsAnsweredThenKept)
{
    const QString playerId = signIn();
    {
        // Locks the service's file and not the client's. The service still counts as reachable, so
        // the client tries to send and fails, yet can save the report in its own file.
        WriteLock lock(profile.file(EmbeddedLeaderboardService::fileName()));
        ASSERT_TRUE(lock.isLocked());
        // This score fails three times in all: for its own report, again when the achievement
        // comes, and again when score 4 comes. Each failure is followed by the saved callback of
        // the report just made.
        client->reportScore(3, board, 0);
        client->reportAchievement(fiveStories, 100.0, true);
        client->reportScore(4, board, 0);
        settle(*client);
    }
    // Each report first retries the oldest one waiting, which fails again and
    // holds back the rest.
    EXPECT_EQ(delegate->calls(),
              QStringList({"scoreReported 3 failed", "scoreSaved 3", "scoreReported 3 failed",
                           "achievementSaved complete5levelsquorrin1 100",
                           "scoreReported 3 failed", "scoreSaved 4"}));
    EXPECT_TRUE(serviceScores(playerId).isEmpty());
    // The best does not wait for the service, so the unsent 4 already counts.
    EXPECT_EQ(client->bestScore(board), 4);

    // The lock went with the block above, so the new client can send what was kept, 3 before 4.
    restart();
    client->checkAvailability();
    settle(*client);
    EXPECT_EQ(serviceScores(playerId), QList<qint64>({3, 4}));
    EXPECT_EQ(serviceProgress(fiveStories), 100.0);
}

struct ProgressCase
{
    const char *name;
    QList<double> reports;
    double expectedProgress;

    friend void PrintTo(const ProgressCase &sample, std::ostream *out) { *out << sample.name; }
};

class LeaderboardProgressTest : public LeaderboardClientTest,
                                public ::testing::WithParamInterface<ProgressCase>
{
};

// The client's record and the service's must end at the same figure.
TEST_P(LeaderboardProgressTest, ProgressOnlyRises)
{
    signIn();
    for (const double percent : GetParam().reports)
        client->reportAchievement(tenStories, percent, false);
    settle(*client);
    EXPECT_EQ(client->achievementProgress(tenStories), GetParam().expectedProgress);
    EXPECT_EQ(serviceProgress(tenStories), GetParam().expectedProgress);
}

// Progress is held between 0 and 100, so 250 counts as 100 and -5 as 0, and a lower report leaves
// it alone. NaN has to become 0, because a comparison with NaN is false: if it were stored as it
// is, the 30 after it could never count as greater.
INSTANTIATE_TEST_SUITE_P(
    Percents, LeaderboardProgressTest,
    ::testing::Values(ProgressCase{"NeverReported", {}, 0.0},
                      ProgressCase{"Rises", {10.0, 50.0}, 50.0},
                      ProgressCase{"NeverFalls", {50.0, 20.0}, 50.0},
                      ProgressCase{"Complete", {100.0, 50.0}, 100.0},
                      ProgressCase{"ClampedAbove", {250.0}, 100.0},
                      ProgressCase{"ClampedBelow", {-5.0}, 0.0},
                      ProgressCase{"NotANumberIsZero", {std::nan(""), 30.0}, 30.0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LeaderboardClientTest, ResetWhileAvailableClearsBothSides)
{
    signIn();
    client->reportAchievement(fiveStories, 100.0, true);
    client->reportAchievement(tenStories, 50.0, false);
    // The outer optional tells whether the callback ran, the inner one whether it brought an
    // error. A single optional could not tell success from no answer.
    std::optional<std::optional<LeaderboardError>> outcome;
    client->resetAchievements([&](const std::optional<LeaderboardError> &error) { outcome = error; });
    EXPECT_FALSE(outcome.has_value()) << "completed inside the call";
    settle(*client);

    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->has_value());
    // The client's own record and the service's have to be cleared both, or the two would disagree
    // after a successful reset.
    EXPECT_EQ(client->achievementProgress(fiveStories), 0.0);
    EXPECT_EQ(serviceProgress(fiveStories), 0.0);
    EXPECT_EQ(serviceProgress(tenStories), 0.0);
}

TEST_F(LeaderboardClientTest, ResetDropsAchievementsStillWaitingToGo)
{
    signIn();
    {
        WriteLock lock(profile.file(EmbeddedLeaderboardService::fileName()));
        client->reportAchievement(fiveStories, 100.0, true);
    }
    // The achievement was reported before the reset, so it has to leave the queue as well. Sent
    // afterwards, it would bring the progress back to 100.
    client->resetAchievements([](const std::optional<LeaderboardError> &) {});
    client->checkAvailability();
    settle(*client);
    EXPECT_EQ(serviceProgress(fiveStories), 0.0);
}

struct UnavailableCase
{
    const char *name;
    bool signedIn;
    bool reachable;
    // What errors are compared with. When both reasons hold, being offline is the one reported.
    QString errorDomain;

    friend void PrintTo(const UnavailableCase &sample, std::ostream *out) { *out << sample.name; }
};

class LeaderboardUnavailableTest : public LeaderboardClientTest,
                                   public ::testing::WithParamInterface<UnavailableCase>
{
protected:
    // Signing in needs the service, so it has to come before reachability is switched off.
    // Clearing the recorder last leaves only the calls that the test itself causes.
    void makeUnavailable()
    {
        if (GetParam().signedIn)
            signIn();
        service->setReachable(GetParam().reachable);
        delegate->clear();
    }
};

TEST_P(LeaderboardUnavailableTest, ResetFailsAndKeepsProgress)
{
    // Signs in before the report, so that the progress belongs to the player whose reset is then
    // refused. makeUnavailable() signs the same player in again. In the other cases the progress
    // is the guest's.
    if (GetParam().signedIn)
        signIn();
    client->reportAchievement(fiveStories, 100.0, true);
    makeUnavailable();

    std::optional<LeaderboardError> error;
    client->resetAchievements([&](const std::optional<LeaderboardError> &outcome) { error = outcome; });
    settle(*client);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->domain, GetParam().errorDomain);
    // A refused reset must not clear the client's record either, or it would show less than the
    // service holds.
    EXPECT_EQ(client->achievementProgress(fiveStories), 100.0);
}

TEST_P(LeaderboardUnavailableTest, ChallengesGiveAnErrorCallbackInstead)
{
    makeUnavailable();
    // Must stay false: here the error goes to the delegate and the callback is not run at all,
    // unlike a reset or a board, whose own callback brings the error.
    bool completed = false;
    client->loadChallenges([&](const QList<LeaderboardChallenge> &,
                               const std::optional<LeaderboardError> &) { completed = true; });
    settle(*client);
    EXPECT_FALSE(completed);
    EXPECT_EQ(delegate->calls(), QStringList({"error"}));
    ASSERT_EQ(delegate->errors.size(), 1);
    EXPECT_EQ(delegate->errors.front().domain, GetParam().errorDomain);
}

TEST_P(LeaderboardUnavailableTest, NoPlayerAndNoPhoto)
{
    makeUnavailable();
    // Being offline hides the player even when somebody is signed in.
    EXPECT_FALSE(client->localPlayer().has_value());
    // The optional tells a callback that ran with a null image, which is what is expected, from
    // one that never ran.
    std::optional<QImage> photo;
    client->loadLocalPlayerPhoto([&](const QImage &image) { photo = image; });
    settle(*client);
    ASSERT_TRUE(photo.has_value());
    EXPECT_TRUE(photo->isNull());
}

TEST_P(LeaderboardUnavailableTest, ViewsGetAnError)
{
    makeUnavailable();
    std::optional<LeaderboardError> entriesError;
    std::optional<LeaderboardError> achievementsError;
    client->loadLeaderboardEntries(board, [&](const QList<LeaderboardEntry> &,
                                              const std::optional<LeaderboardError> &error) {
        entriesError = error;
    });
    client->loadAchievements([&](const QList<LeaderboardAchievement> &,
                                 const std::optional<LeaderboardError> &error) {
        achievementsError = error;
    });
    std::optional<LeaderboardError> boardError;
    // The player is in no group either, yet the error expected is the one for being unavailable,
    // so that is settled before the group is looked at.
    client->loadBoard({board, BoardPeriod::ThisWeek, BoardScope::MyGroup, BoardPage::AroundPlayer},
                      [&](const QList<LeaderboardEntry> &, const std::optional<LeaderboardError> &error) {
                          boardError = error;
                      });
    std::optional<LeaderboardError> challengeError;
    client->challengePlayer(QStringLiteral("Grace"), board, 1, {},
                            [&](const std::optional<LeaderboardError> &error) { challengeError = error; });
    std::optional<LeaderboardError> groupError;
    client->createGroup([&](const QString &, const std::optional<LeaderboardError> &error) { groupError = error; });
    settle(*client);
    // Stops the test if a callback has brought no error, since the lines below read all five.
    ASSERT_TRUE(entriesError && achievementsError && boardError && challengeError && groupError);
    EXPECT_EQ(groupError->domain, GetParam().errorDomain);
    EXPECT_EQ(entriesError->domain, GetParam().errorDomain);
    EXPECT_EQ(achievementsError->domain, GetParam().errorDomain);
    EXPECT_EQ(boardError->domain, GetParam().errorDomain);
    EXPECT_EQ(challengeError->domain, GetParam().errorDomain);
}

TEST_P(LeaderboardUnavailableTest, AvailabilityNamesTheReason)
{
    makeUnavailable();
    EXPECT_FALSE(client->isAvailable());
    EXPECT_FALSE(client->checkAvailability());
    settle(*client);

    // The client asks for a sign-in only when one could work. With nobody signed in and no
    // connection it just reports that it is unavailable.
    const bool asksToSignIn = GetParam().reachable && !GetParam().signedIn;
    EXPECT_EQ(delegate->calls(), asksToSignIn
                                     ? QStringList({"signInRequested", "availabilityChanged"})
                                     : QStringList({"availabilityChanged"}));
    ASSERT_EQ(delegate->availabilities.size(), 1);
    const QVariantMap availability = delegate->availabilities.front();
    // QVariantMap lists its keys in sorted order, so "message" comes before "title". The "status"
    // key belongs to the available case and must be missing here.
    EXPECT_EQ(availability.keys(), QStringList({"message", "title"}));
    EXPECT_EQ(availability.value("title").toString(), "GameCenter Unavailable");
    const QString message = availability.value("message").toString();
    if (GetParam().reachable)
        EXPECT_TRUE(message.contains("Sign in")) << message.toStdString();
    else
        EXPECT_EQ(message, LeaderboardError::offlineDomain());
}

// Written out in full here, so a change to the wording shows up as a failed test.
const QString offline = QStringLiteral(
    "Internet unavailable - could not connect to the internet. Connect to WiFi or a Cellular "
    "Network to upload data to GameCenter.");

// The fourth combination, signed in and reachable, is the available case and has its own test
// below.
INSTANTIATE_TEST_SUITE_P(
    Reasons, LeaderboardUnavailableTest,
    ::testing::Values(UnavailableCase{"NotSignedIn", false, true, "GameCenter Unavailable"},
                      UnavailableCase{"Offline", true, false, offline},
                      UnavailableCase{"NotSignedInAndOffline", false, false, offline}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LeaderboardClientTest, AvailableWhenSignedInAndReachable)
{
    signIn();
    EXPECT_TRUE(client->isAvailable());
    EXPECT_TRUE(client->checkAvailability());
    // A second check with nothing changed is answered again, so two callbacks are expected.
    EXPECT_TRUE(client->checkAvailability());
    settle(*client);
    EXPECT_EQ(delegate->calls(), QStringList({"availabilityChanged", "availabilityChanged"}));
    for (const QVariantMap &availability : delegate->availabilities)
        EXPECT_EQ(availability, QVariantMap({{"status", "GameCenter Available"}}));
}

TEST_F(LeaderboardClientTest, SignInIsRememberedAcrossRestarts)
{
    // Called directly so that the callback of the sign-in stays in the recorder for the check
    // below.
    EXPECT_TRUE(signInAndWait(*client, QStringLiteral("Young Reader"), true));
    settle(*client);
    EXPECT_EQ(delegate->calls(), QStringList({"availabilityChanged"}));
    EXPECT_EQ(delegate->availabilities.front().value("status").toString(), "GameCenter Available");

    restart();
    // Nobody signs in after the restart, so the name and the underage flag must come from the
    // profile.
    const auto player = client->localPlayer();
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->displayName, "Young Reader");
    EXPECT_TRUE(player->isUnderage);

    client->signOut();
    settle(*client);
    EXPECT_FALSE(client->localPlayer().has_value());
    // The sign-out has to be stored too, or the player would be back after the relaunch.
    restart();
    EXPECT_FALSE(client->localPlayer().has_value());
}

TEST_F(LeaderboardClientTest, SignInNeedsTheService)
{
    service->setReachable(false);
    EXPECT_FALSE(signInAndWait(*client, QStringLiteral("Ada")));
    settle(*client);
    EXPECT_EQ(delegate->calls(), QStringList({"error"}));
    EXPECT_EQ(delegate->errors.front().domain, offline);
    // Switched back on before looking, because localPlayer() is empty while offline whoever is
    // signed in. Without this the check below would pass even if the failed sign-in had been kept.
    service->setReachable(true);
    EXPECT_FALSE(client->localPlayer().has_value());
}

TEST_F(LeaderboardClientTest, PlayerPhotoIsDrawnForTheSignedInPlayer)
{
    signIn(QStringLiteral("Ada Lovelace"));
    // Has no size until the callback fills it, so the check below also fails if no photo comes.
    QImage photo;
    client->loadLocalPlayerPhoto([&](const QImage &image) { photo = image; });
    settle(*client);
    EXPECT_EQ(photo.size(), QSize(EmbeddedLeaderboardService::photoSize,
                                  EmbeddedLeaderboardService::photoSize));
}

TEST_F(LeaderboardClientTest, ChallengesLoadWhileAvailable)
{
    signIn();
    std::optional<std::optional<LeaderboardError>> outcome;
    client->loadChallenges([&](const QList<LeaderboardChallenge> &challenges,
                               const std::optional<LeaderboardError> &error) {
        EXPECT_TRUE(challenges.isEmpty());
        outcome = error;
    });
    settle(*client);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->has_value());
    // A successful load is answered through its callback alone, and the delegate hears nothing.
    EXPECT_TRUE(delegate->calls().isEmpty());
}

TEST_F(LeaderboardClientTest, LeaderboardViewSeesEveryPlayersBest)
{
    signIn(QStringLiteral("Ada"));
    client->reportScore(12, board, 0);
    signIn(QStringLiteral("Grace"));
    client->reportScore(30, board, 0);
    client->reportScore(8, board, 0);

    QList<LeaderboardEntry> entries;
    // The reports just made are not waited for, yet Grace's 30 must be on the board, so the load
    // may not overtake them.
    client->loadLeaderboardEntries(board, [&](const QList<LeaderboardEntry> &loaded,
                                              const std::optional<LeaderboardError> &) {
        entries = loaded;
    });
    settle(*client);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].displayName, "Grace");
    EXPECT_EQ(entries[0].value, 30);
    EXPECT_EQ(entries[1].displayName, "Ada");
    EXPECT_EQ(entries[1].rank, 2);
}

TEST_F(LeaderboardClientTest, BoardPageMarksThePlayersOwnLine)
{
    signIn(QStringLiteral("Ada"));
    client->reportScore(12, board, 0);
    const QString grace = signIn(QStringLiteral("Grace"));
    client->reportScore(30, board, 0);

    std::optional<QList<LeaderboardEntry>> lines;
    // One line around the player is her own line. Both scores were made just now, so they count
    // for today.
    client->loadBoard({board, BoardPeriod::Today, BoardScope::Everyone, BoardPage::AroundPlayer, 1},
                      [&](const QList<LeaderboardEntry> &loaded, const std::optional<LeaderboardError> &error) {
                          EXPECT_FALSE(error.has_value());
                          // The optional tells no answer yet from an answer with no lines.
                          lines = loaded;
                      });
    EXPECT_FALSE(lines.has_value()) << "answered inside the call";
    settle(*client);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 1);
    EXPECT_EQ(lines->front().playerId, grace);
    EXPECT_TRUE(lines->front().isLocalPlayer);
}

TEST_F(LeaderboardClientTest, GroupBoardWithoutAGroupSaysSo)
{
    signIn();
    std::optional<LeaderboardError> boardError;
    client->loadBoard({board, BoardPeriod::AllTime, BoardScope::MyGroup},
                      [&](const QList<LeaderboardEntry> &, const std::optional<LeaderboardError> &error) {
                          boardError = error;
                      });
    std::optional<LeaderboardError> joinError;
    client->joinGroup(QStringLiteral("NNGDM7"), [&](const std::optional<LeaderboardError> &error) { joinError = error; });
    std::optional<LeaderboardError> startError;
    // Starts out as something other than empty, so the check at the end shows that the callback
    // ran and gave no code.
    QString startedCode = QStringLiteral("unanswered");
    client->createGroup([&](const QString &code, const std::optional<LeaderboardError> &error) {
        startedCode = code;
        startError = error;
    });
    settle(*client);
    ASSERT_TRUE(boardError.has_value());
    EXPECT_EQ(boardError->domain, "You are in no group.");
    ASSERT_TRUE(joinError.has_value());
    ASSERT_TRUE(startError.has_value());
    EXPECT_EQ(startError->message, "Groups need a shared leaderboard server.");
    EXPECT_TRUE(startedCode.isEmpty());
    // The refused attempts must not leave a group code on the player.
    EXPECT_TRUE(client->localPlayer().value_or(LeaderboardPlayer{}).groupCode.isEmpty());
}

TEST_F(LeaderboardClientTest, ChallengedPlayerSeesTheChallenge)
{
    // Grace signs in once before she is challenged, because a challenge to a name that the service
    // does not know is refused.
    signIn(QStringLiteral("Grace"));
    signIn(QStringLiteral("Ada"));
    std::optional<std::optional<LeaderboardError>> sent;
    client->challengePlayer(QStringLiteral("Grace"), board, 25, QStringLiteral("Beat that!"),
                            [&](const std::optional<LeaderboardError> &error) { sent = error; });
    settle(*client);
    ASSERT_TRUE(sent.has_value());
    EXPECT_FALSE(sent->has_value());

    signIn(QStringLiteral("Grace"));
    QList<LeaderboardChallenge> received;
    client->loadChallenges([&](const QList<LeaderboardChallenge> &challenges,
                               const std::optional<LeaderboardError> &) { received = challenges; });
    settle(*client);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.front().issuingPlayerName, "Ada");
    EXPECT_EQ(received.front().score, 25);
}

TEST_F(LeaderboardClientTest, DestroyedDelegateHearsNothingMore)
{
    // The journal is shared with the delegate and outlives it, so it can still be read after the
    // delegate is gone.
    auto journal = std::make_shared<QStringList>();
    auto doomed = std::make_unique<RecordingLeaderboardDelegate>(journal);
    client->setDelegate(doomed.get());
    client->reportScore(5, board, 0);
    client->checkAvailability();
    // Destroyed while the answers to the two calls above are still on their way, and without
    // telling the client. Nothing may reach the delegate after this, so its own "destroyed" is the
    // only line in the journal.
    doomed.reset();
    settle(*client);
    EXPECT_EQ(*journal, QStringList({"destroyed"}));
}

TEST_F(LeaderboardClientTest, DelegateIsTheOneSetWhenTheCallbackArrives)
{
    RecordingLeaderboardDelegate other;
    client->reportScore(5, board, 0);
    // Set after the report but before its callback is delivered. The callback must go to the
    // delegate in place on delivery, so the first one hears nothing.
    client->setDelegate(&other);
    settle(*client);
    EXPECT_TRUE(delegate->calls().isEmpty());
    EXPECT_EQ(other.calls(), QStringList({"scoreSaved 5"}));

    // Without a delegate reports are still taken and the callback is dropped, so the list of the
    // one before stays as it was.
    client->clearDelegate();
    client->reportScore(6, board, 0);
    settle(*client);
    EXPECT_EQ(other.calls(), QStringList({"scoreSaved 5"}));
}

// Another game on the same profile writing at the same moment: the report
// waits for it and goes through, whichever file it holds.
TEST(LeaderboardClientSharingFiles, AReportWaitsForAnotherGameWriting)
{
    // The client writes to its own file and the service to another, and a lock on either one holds
    // the report up, so both are tried.
    for (const QString &file : {LeaderboardClient::fileName(), EmbeddedLeaderboardService::fileName()}) {
        SCOPED_TRACE(file.toStdString());
        TempProfile profile;
        // Built with the default waits and not the fixture's 50 ms, which would run out before the
        // lock is released after 300 ms.
        LeaderboardClient client(profile.path(), std::make_unique<EmbeddedLeaderboardService>(profile.path()));
        EmbeddedLeaderboardService otherGame(profile.path());
        ASSERT_TRUE(signInAndWait(client, QStringLiteral("Ada")));
        const QString playerId = client.localPlayer().value_or(LeaderboardPlayer{}).playerId;

        // Taken after the sign-in, which has to write to the profile as well.
        WriteLock lock(profile.file(file));
        ASSERT_TRUE(lock.isLocked());
        // The release needs a thread of its own, because this one is busy waiting for the reports
        // meanwhile.
        std::thread otherWriter([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            lock.release();
        });
        // The client writes the score once the event loop comes round, which
        // it does here while the other game still holds the file.
        client.reportScore(12, board, 0);
        EXPECT_TRUE(waitForReports(client));
        // The thread uses the lock by reference, so it must end before the lock goes out of scope.
        // Destroying a thread that has not been joined would also end the whole program.
        otherWriter.join();

        // Just one 12: waiting for the file must not send the score twice.
        EXPECT_EQ(values(otherGame.submittedScores(playerId)), QList<qint64>({12}));
        EXPECT_EQ(client.bestScore(board), 12);
    }
}

TEST_F(LeaderboardClientTest, AReportThatCannotBeWrittenYetIsKeptInOrder)
{
    const QString playerId = signIn();
    {
        // Locks the client's own file this time, so the reports cannot be put in the stored queue
        // and have to be held by the client itself.
        WriteLock lock(profile.file(LeaderboardClient::fileName()));
        ASSERT_TRUE(lock.isLocked());
        client->reportScore(3, board, 0);
        client->reportAchievement(fiveStories, 100.0, true);
        settle(*client);
    }
    EXPECT_EQ(delegate->calls(),
              QStringList({"scoreSaved 3", "achievementSaved complete5levelsquorrin1 100"}));
    // The service's file is free, yet nothing goes there before the client could write the reports
    // down.
    EXPECT_TRUE(serviceScores(playerId).isEmpty());

    // With the lock gone, the next report brings the two that were held back along, and they go
    // ahead of it.
    client->reportScore(4, board, 0);
    settle(*client);
    EXPECT_EQ(serviceScores(playerId), QList<qint64>({3, 4}));
    EXPECT_EQ(serviceProgress(fiveStories), 100.0);
    EXPECT_EQ(client->bestScore(board), 4);
}

TEST_F(LeaderboardClientTest, KeptReportsGetALastChanceWhenTheClientGoes)
{
    {
        // The lock ends with this block, before the event loop has run, so the score may be
        // nowhere but in the client by then.
        WriteLock lock(profile.file(LeaderboardClient::fileName()));
        client->reportScore(8, board, 0);
    }
    // Destroying the old client is the last chance to write the 8 down. If it did not, the new
    // client would have nothing to send when Ada signs in.
    restart();
    const QString playerId = signIn();
    EXPECT_EQ(serviceScores(playerId), QList<qint64>({8}));
}

} // namespace
