/*
 * Tests a leaderboard service that talks HTTP to a server, at two levels. The fixture tests put
 * two Device objects on one server and call the service through AnsweredService, which hands each
 * answer back as a return value. The client tests wrap the service in a LeaderboardClient, let the
 * event loop run until its reports have settled, then compare the delegate's calls, the store in
 * the profile folder and the server's own board. Scripted replies stand in for the server where it
 * must answer wrongly. Nearly everything starts with a sign-in, because reports and boards are
 * asked for under the player id it returns.
 */
#include "AnsweredService.h"
#include "EmbeddedLeaderboardService.h"
#include "FileModes.h"
#include "GameCenterIds.h"
#include "LeaderboardClient.h"
#include "LeaderboardStore.h"
#include "LeaderboardWaits.h"
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "QStringPrinter.h"
#include "RecordingLeaderboardDelegate.h"
#include "RemoteLeaderboardService.h"
#include "RunningServer.h"
#include "ServerSignIns.h"
#include "TempProfile.h"

#include <QJsonArray>
#include <QPainter>
#include <QRegularExpression>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

const QString sharedBoard = GameCenterIds::highScoresLeaderboard;

// The same spelling of the address serves as the key when a test looks up a stored token, so a
// change here, such as a trailing slash, changes that key too.
QUrl addressOf(quint16 port)
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

// A port nothing listens on, for a server that is not there yet.
quint16 freePort()
{
    // Port 0 lets the system choose an unused port. The probe closes when it goes out of scope,
    // after the number has been read, so nothing of ours holds the port when the caller gets it.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Flattens a board so that order, names and values are compared in one go: rank 1, Ann, 70 for the
// local player becomes "1 Ann 70 *". The chained arg calls each fill the lowest marker left, so
// names used here must not contain a percent sign followed by a digit.
QStringList linesOf(const QList<LeaderboardEntry> &lines)
{
    QStringList shown;
    for (const LeaderboardEntry &line : lines)
        shown.append(QStringLiteral("%1 %2 %3%4").arg(line.rank).arg(line.displayName).arg(line.value).arg(line.isLocalPlayer ? " *" : ""));
    return shown;
}

// One game's side of the real server: its profile folder and its service.
struct Device
{
    explicit Device(quint16 port)
        : service(addressOf(port), profile.path())
    {
    }
    // The order of these members matters: the service is constructed with the profile's path and
    // answered with the service, and destruction runs the other way, so the folder goes last.
    TempProfile profile;
    RemoteLeaderboardService service;
    AnsweredService answered{service};
};

class RemoteLeaderboardServiceTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test meets a server that did
    // not start. The devices are already constructed by then, since they need only the port.
    void SetUp() override { ASSERT_TRUE(server.started()); }

    // Signs in and returns the player. It uses EXPECT because ASSERT cannot stand in a function
    // that returns a value, so after a failed sign-in the test goes on with whatever player the
    // result holds.
    LeaderboardPlayer signIn(Device &device, const QString &name, const QImage &photo = {}, const QString &group = {})
    {
        const auto result = device.answered.authenticate(name, false, photo, group);
        EXPECT_TRUE(result.isOk()) << (result.error ? result.error->message.toStdString() : "");
        return result.value;
    }

    // Declared in order of need: the server is built on the records and the devices take the
    // server's port. In reverse, the devices go first and the records outlive the server.
    const TestRecords records{StorageEngine::Sqlite};
    RunningServer server{records, RunningServer::unlimitedRates()};
    Device ann{server.port};
    Device bo{server.port};
};

// A submit returns an optional error, so EXPECT_FALSE means the score was accepted. Ann's 40, 70
// and 55 leave one line with her best. Were the latest to count, her 55 would stand below Bo's 60.
TEST_F(RemoteLeaderboardServiceTest, PlayersOnTwoDevicesShareTheBoard)
{
    const LeaderboardPlayer annPlayer = signIn(ann, QStringLiteral("Ann"));
    const LeaderboardPlayer boPlayer = signIn(bo, QStringLiteral("Bo"));
    EXPECT_EQ(annPlayer.displayName, "Ann");
    EXPECT_TRUE(annPlayer.groupCode.isEmpty());
    for (const qint64 value : {40, 70, 55})
        EXPECT_FALSE(ann.answered.submitScore({sharedBoard, value, annPlayer.playerId, {}}));
    EXPECT_FALSE(bo.answered.submitScore({sharedBoard, 60, boPlayer.playerId, {}}));

    const auto top = bo.answered.loadBoard({sharedBoard}, boPlayer.playerId);
    ASSERT_TRUE(top.isOk());
    EXPECT_EQ(linesOf(top.value), QStringList({"1 Ann 70", "2 Bo 60 *"}));
    // Bo has a score on this board as well, yet with a last field of 1 only the asking player's
    // own line comes back. The star has moved to Ann because the board is now asked for under her
    // id.
    const auto around = ann.answered.loadBoard(
        {sharedBoard, BoardPeriod::Today, BoardScope::Everyone, BoardPage::AroundPlayer, 1}, annPlayer.playerId);
    ASSERT_TRUE(around.isOk());
    EXPECT_EQ(linesOf(around.value), QStringList({"1 Ann 70 *"}));
    EXPECT_FALSE(ann.answered.answeredInsideACall());
    EXPECT_TRUE(ann.service.isReachable());
}

TEST_F(RemoteLeaderboardServiceTest, SigningInAgainIsTheSamePlayerAndATakenNameIsRefusedInTheServersWords)
{
    const LeaderboardPlayer first = signIn(ann, QStringLiteral("Ann Lee"));
    // Case and repeated spaces make no difference to a name: "ann  lee" from the same device finds
    // the player "Ann Lee". From the other device the same name is refused, so it is the device
    // that decides who may use it.
    EXPECT_EQ(signIn(ann, QStringLiteral("ann  lee")).playerId, first.playerId);

    const auto taken = bo.answered.authenticate(QStringLiteral("ANN LEE"), false);
    ASSERT_FALSE(taken.isOk());
    // The domain is the general one for a refusal, and the server's own explanation travels in the
    // message.
    EXPECT_EQ(taken.error->domain, LeaderboardError::unavailableDomain());
    EXPECT_TRUE(taken.error->message.contains("belongs to another player")) << taken.error->message.toStdString();
}

TEST_F(RemoteLeaderboardServiceTest, AchievementsKeepTheHighestAndReset)
{
    const LeaderboardPlayer player = signIn(ann, QStringLiteral("Ann"));
    const QString five = GameCenterIds::fiveStoriesAchievement;
    EXPECT_FALSE(ann.answered.submitAchievement({five, 60.0, true, player.playerId, {}}));
    // The lower value is accepted without an error but changes nothing: after 60 and then 20, the
    // stored progress is still 60.
    EXPECT_FALSE(ann.answered.submitAchievement({five, 20.0, true, player.playerId, {}}));
    const auto kept = ann.answered.loadAchievements(player.playerId);
    ASSERT_TRUE(kept.isOk());
    ASSERT_EQ(kept.value.size(), 1);
    EXPECT_EQ(kept.value.front().identifier, five);
    EXPECT_EQ(kept.value.front().percentComplete, 60.0);

    EXPECT_FALSE(ann.answered.resetAchievements(player.playerId));
    // A reset removes the entry altogether, so the list is empty and does not hold an achievement
    // at 0 percent.
    EXPECT_TRUE(ann.answered.loadAchievements(player.playerId).value.isEmpty());
}

TEST_F(RemoteLeaderboardServiceTest, AChallengeReachesThePlayerAndIsMetByABetterScore)
{
    const LeaderboardPlayer annPlayer = signIn(ann, QStringLiteral("Ann"));
    const LeaderboardPlayer boPlayer = signIn(bo, QStringLiteral("Bo"));
    EXPECT_FALSE(ann.answered.challengePlayer(annPlayer.playerId, QStringLiteral("Bo"), sharedBoard, 1200,
                                              QStringLiteral("Beat that!")));
    const auto unknown = ann.answered.challengePlayer(annPlayer.playerId, QStringLiteral("Nobody"), sharedBoard, 1, {});
    ASSERT_TRUE(unknown.has_value());
    EXPECT_FALSE(unknown->message.isEmpty());

    auto received = bo.answered.loadChallenges(boPlayer.playerId);
    ASSERT_TRUE(received.isOk());
    // Exactly one challenge also shows that the failed one to "Nobody" left nothing behind for Bo,
    // and it makes the front() calls below valid.
    ASSERT_EQ(received.value.size(), 1);
    EXPECT_EQ(received.value.front().issuingPlayerName, "Ann");
    EXPECT_EQ(received.value.front().issuingPlayerId, annPlayer.playerId);
    EXPECT_EQ(received.value.front().score, 1200);
    EXPECT_EQ(received.value.front().message, "Beat that!");
    EXPECT_FALSE(received.value.front().metDate.isValid());

    // One point above the challenge's 1200 is enough to meet it. The challenge must stay in the
    // list afterwards, because the date it was met is read from the first entry.
    EXPECT_FALSE(bo.answered.submitScore({sharedBoard, 1201, boPlayer.playerId, {}}));
    EXPECT_TRUE(bo.answered.loadChallenges(boPlayer.playerId).value.front().metDate.isValid());
}

TEST_F(RemoteLeaderboardServiceTest, AGroupCodeAtSignInOrLaterGivesTheGroupsBoard)
{
    // The founder and the outsider live only on the server, with no device or service of their
    // own, so their scores can reach the boards below only through the server.
    const TestPlayer founder = server.newPlayer(QStringLiteral("Cy"));
    const QString code = server.send("POST", QStringLiteral("/groups"), QByteArray(), founder.token)
                             .json.value(QStringLiteral("groupCode"))
                             .toString();
    ASSERT_FALSE(code.isEmpty());
    ASSERT_EQ(server.report(founder, sharedBoard, 30).status, 200);

    // The code is sent in lower case and comes back in the server's spelling, so the player holds
    // the same code however it was typed.
    const LeaderboardPlayer annPlayer = signIn(ann, QStringLiteral("Ann"), {}, code.toLower());
    EXPECT_EQ(annPlayer.groupCode, code);
    const LeaderboardPlayer boPlayer = signIn(bo, QStringLiteral("Bo"));
    const auto noGroup = bo.answered.loadBoard({sharedBoard, BoardPeriod::AllTime, BoardScope::MyGroup}, boPlayer.playerId);
    ASSERT_FALSE(noGroup.isOk());
    EXPECT_EQ(noGroup.error->domain, "You are in no group.");
    const auto joined = bo.answered.joinGroup(boPlayer.playerId, code);
    ASSERT_TRUE(joined.isOk());
    EXPECT_EQ(joined.value, code);

    EXPECT_FALSE(ann.answered.submitScore({sharedBoard, 50, annPlayer.playerId, {}}));
    // A score of 90 would lead the board for everyone. Its absence below shows that the group's
    // board is filtered by membership. Bo is a member without a score and so has no line, which is
    // also why no line carries a star.
    const TestPlayer outsider = server.newPlayer(QStringLiteral("Di"));
    ASSERT_EQ(server.report(outsider, sharedBoard, 90).status, 200);
    const auto group = bo.answered.loadBoard({sharedBoard, BoardPeriod::ThisWeek, BoardScope::MyGroup}, boPlayer.playerId);
    ASSERT_TRUE(group.isOk());
    EXPECT_EQ(linesOf(group.value), QStringList({"1 Ann 50", "2 Cy 30"}));

    // An unknown group code fails the whole sign-in, although the same name from the same device
    // was accepted without one a moment ago.
    const auto unknown = bo.answered.authenticate(QStringLiteral("Bo"), false, {}, QStringLiteral("ZZZZZZ"));
    ASSERT_FALSE(unknown.isOk());
    EXPECT_FALSE(unknown.error->message.isEmpty());
}

TEST_F(RemoteLeaderboardServiceTest, AScoreTheServerCanNeverTakeIsRefusedForGood)
{
    const LeaderboardPlayer player = signIn(ann, QStringLiteral("Ann"));
    // isFinal separates the two refusals: no later attempt can make -5 acceptable, while a missing
    // token can be mended by signing in, so that error must not be final.
    const auto refused = ann.answered.submitScore({sharedBoard, -5, player.playerId, {}});
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->isFinal);
    const auto unsigned_ = bo.answered.submitScore({sharedBoard, 5, player.playerId, {}});
    ASSERT_TRUE(unsigned_.has_value()) << "another device has no token for the player";
    EXPECT_FALSE(unsigned_->isFinal);
}

TEST_F(RemoteLeaderboardServiceTest, PhotosAreTheChosenOneOrTheInitials)
{
    QImage wide(400, 200, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // The temporary painter ends with this statement, so the image is complete before it is handed
    // to the sign-in. Blue covers x from 100 to 299 of 400, the central 200 by 200 square, which
    // puts blue at the middle of the 256 by 256 result. The colour is compared exactly, so it must
    // come back unchanged.
    QPainter(&wide).fillRect(100, 0, 200, 200, Qt::blue);
    const LeaderboardPlayer annPlayer = signIn(ann, QStringLiteral("Ann"), wide);
    const auto photo = ann.answered.loadPhoto(annPlayer.playerId);
    ASSERT_TRUE(photo.isOk());
    EXPECT_EQ(photo.value.size(), QSize(256, 256));
    EXPECT_EQ(photo.value.pixelColor(128, 128), QColor(Qt::blue));

    const LeaderboardPlayer boPlayer = signIn(bo, QStringLiteral("Bo"));
    const auto initials = bo.answered.loadPhoto(boPlayer.playerId);
    ASSERT_TRUE(initials.isOk());
    // A player who gave no photo still gets a picture, of the same size as a chosen one, so
    // callers need no separate case for it.
    EXPECT_EQ(initials.value.size(), QSize(256, 256));
}

// The token is the player's key to the server: it stays in a file only the
// player can read, and never reaches the log.
TEST_F(RemoteLeaderboardServiceTest, TheTokenStaysInAPrivateFileAndOutOfTheLog)
{
    // The capture has to exist before the sign-in, the moment the token first arrives; otherwise a
    // line written then would be missed.
    const LogCapture log;
    const LeaderboardPlayer player = signIn(ann, QStringLiteral("Ann"));
    EXPECT_FALSE(ann.answered.submitScore({sharedBoard, 5, player.playerId, {}}));
    // A second ServerSignIns on the same folder reads what the service stored there. Tokens are
    // kept by server address and player id together, so both must match those used at the sign-in.
    const std::optional<QByteArray> token =
        ServerSignIns(ann.profile.path()).token(addressOf(server.port).toString(), player.playerId);
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->size(), 43);
    EXPECT_FALSE(LogCapture::contains(QString::fromLatin1(*token)));
    // Mode 0600 is read and write for the owner and nothing for group or others. The comparison is
    // exact, so any other mode fails.
    EXPECT_EQ(permissionBitsAt(ann.profile.file(ServerSignIns::fileName())), mode_t(0600));
}

TEST(RemoteLeaderboardServiceWithoutServer, NothingListeningIsOfflineAndSaidSo)
{
    TempProfile profile;
    const LogCapture log;
    RemoteLeaderboardService service(addressOf(freePort()), profile.path());
    AnsweredService answered(service);
    const auto result = answered.authenticate(QStringLiteral("Ann"), false);
    ASSERT_FALSE(result.isOk());
    // The whole error is compared, not only its domain: a refused connection must give the
    // standard offline error, and the service must count as unreachable from then on.
    EXPECT_EQ(*result.error, LeaderboardError::offline());
    EXPECT_FALSE(service.isReachable());
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("The leaderboard server did not answer the sign-in")));
}

// A server that answers wrongly: every answer of the script goes to a
// signed-in player's score report.
struct BrokenReplyCase
{
    // The name becomes the end of the test's name, so it may hold only letters, digits and
    // underscores. The logged text need only be part of a log line, while errorDomain must match
    // exactly.
    const char *name;
    LocalHttpServer::Reply reply;
    QString logged;
    QString errorDomain;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
    // failure would show the raw bytes of the struct.
    friend void PrintTo(const BrokenReplyCase &sample, std::ostream *out) { *out << sample.name; }
};

class BrokenReplyTest : public ::testing::TestWithParam<BrokenReplyCase>
{
};

// A well-formed sign-in answer, so that the client has a player and a token before the bad replies
// begin. Its player id is repeated in the test below and the two must stay equal.
const QByteArray signedIn = R"({"displayName":"Ann","groupCode":null,"newPlayer":true,)"
                            R"("playerId":"aaf6086b-d399-4a74-a729-54f212bf93d7",)"
                            R"("token":"mcGewKMcZJFJBsk7OdVQ9mgShMKL_B-8EzT0RYiNWv4","underage":false})";

TEST_P(BrokenReplyTest, AReportIsKeptAndTheLogSaysWhy)
{
    LocalHttpServer broken;
    // Only these two paths answer properly. The score report and the board request both fall
    // through to the case's reply.
    broken.serve(QStringLiteral("/health"), {200, R"({"status":"ok"})"});
    broken.serve(QStringLiteral("/sign-in"), {200, signedIn});
    broken.setReply(GetParam().reply);
    TempProfile profile;
    const LogCapture log;
    // The half second keeps the NeverAnswers case short, where nothing but a time limit can end
    // the request.
    LeaderboardClient client(profile.path(),
                             std::make_unique<RemoteLeaderboardService>(QUrl(QStringLiteral("http://") + broken.hostAndPort()),
                                                                        profile.path(), std::chrono::milliseconds(500)));
    RecordingLeaderboardDelegate delegate;
    client.setDelegate(&delegate);
    ASSERT_TRUE(signInAndWait(client, QStringLiteral("Ann")));
    // Drops the calls made by the sign-in, so that the first call recorded below belongs to the
    // report.
    delegate.clear();

    client.reportScore(12, sharedBoard, 0);
    ASSERT_TRUE(waitForReports(client));
    ASSERT_FALSE(delegate.errors.isEmpty() && delegate.calls().isEmpty());
    // Only the first call is compared; the calls after it are left unchecked. With no calls at
    // all, mid gives an empty list and the comparison fails without reading past the end.
    EXPECT_EQ(delegate.calls().mid(0, 1), QStringList({"scoreReported 12 failed"}));
    EXPECT_TRUE(LogCapture::contains(GetParam().logged)) << LogCapture::lines().join('\n').toStdString();
    const LeaderboardStore records(profile.file(LeaderboardClient::fileName()));
    // Reads the store from disk, as a later start of the game would. Reports are kept by player
    // id, and the id from the scripted sign-in steps in when the client no longer has a player.
    const auto waiting = records.pendingReports(client.localPlayer() ? client.localPlayer()->playerId
                                                                     : QStringLiteral("aaf6086b-d399-4a74-a729-54f212bf93d7"));
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_EQ(std::get<LeaderboardScore>(waiting.front().item).value, 12);

    // The board request meets the same bad reply and shows which kind of error the caller is told:
    // server unreachable, or request refused.
    std::optional<LeaderboardError> boardError;
    client.loadBoard({sharedBoard}, [&](const QList<LeaderboardEntry> &, const std::optional<LeaderboardError> &error) {
        boardError = error;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return boardError.has_value(); }));
    EXPECT_EQ(boardError->domain, GetParam().errorDomain);
}

// The line between the two: status 500 or 502, a closed connection and silence count as offline.
// An answer that arrived but cannot be used, such as broken JSON, a redirection or an endless
// body, counts as unavailable.
const QString refusedNow = LeaderboardError::unavailableDomain();
const QString unreachable = LeaderboardError::offlineDomain();

// Each reply has to be wrong for a score report and for a board alike, since the test sends both.
// That is why WrongTypes spoils "lines" along with the fields of a score. The closing lambda names
// each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Replies, BrokenReplyTest,
    ::testing::Values(
        BrokenReplyCase{"NotJson", {200, "<html>oops</html>"}, "is of no use: not JSON", refusedNow},
        BrokenReplyCase{"NotAnObject", {200, "[1, 2]"}, "is of no use: not a JSON object", refusedNow},
        BrokenReplyCase{"WrongTypes", {200, R"({"leaderboardId": 7, "value": "twelve", "lines": 3})"},
                        "is missing or of another type", refusedNow},
        BrokenReplyCase{"RefusalWithoutWords", {404, R"({"nothing": true})"}, "without its code and message",
                        refusedNow},
        BrokenReplyCase{"ServerError", {500, R"({"error":"unavailable","message":"The database did not answer."})"},
                        "is not working (status 500)", unreachable},
        BrokenReplyCase{"ServerErrorWithoutJson", {502, "Bad Gateway"}, "is not working (status 502)", unreachable},
        BrokenReplyCase{"Redirection", {302, ""}, "a redirection (status 302)", refusedNow},
        BrokenReplyCase{"EndlessBody", {200, {}, LocalHttpServer::Behaviour::EndlessBody},
                        "larger than any answer", refusedNow},
        BrokenReplyCase{"ClosedWithoutAWord", {200, {}, LocalHttpServer::Behaviour::CloseConnection},
                        "did not answer the score", unreachable},
        BrokenReplyCase{"NeverAnswers", {200, {}, LocalHttpServer::Behaviour::NeverAnswer},
                        "did not answer the score", unreachable}),
    [](const auto &info) { return std::string(info.param.name); });

// A player remembered from the game's own leaderboard, before the settings
// named the server, signs in with the server first; what they earn meanwhile
// waits and is theirs once they have.
TEST(RemoteLeaderboardClient, APlayerRememberedFromTheEmbeddedServiceSignsInAgain)
{
    const TestRecords records(StorageEngine::Sqlite);
    RunningServer server(records);
    ASSERT_TRUE(server.started());
    TempProfile profile;
    {
        // The inner block destroys this client and its service before the next client opens the
        // same profile folder. What carries over is only what was written to disk.
        LeaderboardClient alone(profile.path(), std::make_unique<EmbeddedLeaderboardService>(profile.path()));
        ASSERT_TRUE(signInAndWait(alone, QStringLiteral("Ann")));
    }
    LeaderboardClient client(profile.path(),
                             std::make_unique<RemoteLeaderboardService>(addressOf(server.port), profile.path()));
    RecordingLeaderboardDelegate delegate;
    client.setDelegate(&delegate);
    EXPECT_FALSE(client.isAvailable());
    EXPECT_FALSE(client.checkAvailability());
    client.reportScore(30, sharedBoard, 0);
    ASSERT_TRUE(waitForReports(client));
    // The score is saved without a "failed" call before it, so the delegate is told of no failed
    // attempt while the player has yet to sign in with this server.
    EXPECT_EQ(delegate.calls(), QStringList({"signInRequested", "availabilityChanged", "scoreSaved 30"}));

    ASSERT_TRUE(signInAndWait(client, QStringLiteral("Ann")));
    ASSERT_TRUE(waitForReports(client));
    // The board is read straight from the server, so the score of 30 must really have arrived and
    // not merely been marked as sent by the client.
    const QJsonArray lines =
        server.send("GET", QStringLiteral("/boards/") + sharedBoard).json.value(QStringLiteral("lines")).toArray();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.at(0).toObject().value(QStringLiteral("displayName")).toString(), "Ann");
    EXPECT_EQ(lines.at(0).toObject().value(QStringLiteral("value")).toInt(), 30);
}

// Signed in again from this device by other means, the game's token is
// refused: it is forgotten, nobody counts as signed in, and the sign-in is
// offered; the report refused meanwhile waits for it.
TEST(RemoteLeaderboardClient, ATokenTheServerNoLongerTakesIsForgottenAndTheSignInOffered)
{
    const TestRecords records(StorageEngine::Sqlite);
    RunningServer server(records);
    ASSERT_TRUE(server.started());
    TempProfile profile;
    LeaderboardClient client(profile.path(),
                             std::make_unique<RemoteLeaderboardService>(addressOf(server.port), profile.path()));
    RecordingLeaderboardDelegate delegate;
    client.setDelegate(&delegate);
    ASSERT_TRUE(signInAndWait(client, QStringLiteral("Ann")));
    const QString playerId = client.localPlayer()->playerId;
    // The server knows the device by this key. Signing in with it directly, past the client, gives
    // Ann a newer sign-in that the client knows nothing of, which leaves the token in its profile
    // refused.
    const std::optional<QString> deviceKey = ServerSignIns(profile.path()).deviceKey();
    ASSERT_TRUE(deviceKey.has_value());
    ASSERT_EQ(server.signIn(QStringLiteral("Ann"), deviceKey->toLatin1()).status, 200);

    delegate.clear();
    client.reportScore(40, sharedBoard, 0);
    ASSERT_TRUE(waitForReports(client));
    // Here the report was tried first, hence "failed", and then kept. The client is already
    // unavailable, but the delegate hears of that only from the check that follows.
    EXPECT_EQ(delegate.calls(), QStringList({"scoreReported 40 failed", "scoreSaved 40"}));
    EXPECT_FALSE(client.isAvailable());
    delegate.clear();
    client.checkAvailability();
    ASSERT_TRUE(waitForReports(client));
    EXPECT_EQ(delegate.calls(), QStringList({"signInRequested", "availabilityChanged"}));

    ASSERT_TRUE(signInAndWait(client, QStringLiteral("Ann")));
    ASSERT_TRUE(waitForReports(client));
    // The id must not change with the new sign-in, because waiting reports are looked up by player
    // id; that is how the 40 reaches the board below.
    EXPECT_EQ(client.localPlayer()->playerId, playerId);
    const QJsonArray lines =
        server.send("GET", QStringLiteral("/boards/") + sharedBoard).json.value(QStringLiteral("lines")).toArray();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.at(0).toObject().value(QStringLiteral("value")).toInt(), 40);
}

// The server killed while the player plays: reports wait, and reach it on
// their own once it is back where it was, with the records it had.
TEST(RemoteLeaderboardClient, ReportsKeptWhileTheServerIsDownReachItWhenItComesBack)
{
    QUORRIN_SKIP_WHERE_THE_THREAD_SANITIZER_CANNOT_FOLLOW_A_FORK();
    // The port is chosen up front so that the second server can return at the address the client
    // already holds. The records are a separate object, declared before the server, so both
    // servers share them.
    const quint16 port = freePort();
    const TestRecords serverRecords(StorageEngine::Sqlite);
    auto server = std::make_unique<RunningServer>(serverRecords, QStringList(), port);
    ASSERT_TRUE(server->started());
    TempProfile profile;
    LeaderboardClient client(profile.path(), std::make_unique<RemoteLeaderboardService>(addressOf(port), profile.path()));
    RecordingLeaderboardDelegate delegate;
    client.setDelegate(&delegate);
    ASSERT_TRUE(signInAndWait(client, QStringLiteral("Ann")));
    client.reportScore(10, sharedBoard, 0);
    ASSERT_TRUE(waitForReports(client));

    server->kill();
    delegate.clear();
    client.reportScore(25, sharedBoard, 0);
    // Waiting here lets the first failure mark the client unavailable before the next two reports.
    // So 25 is tried, fails and is saved, while 20 and the achievement are saved at once with no
    // "failed" call.
    ASSERT_TRUE(waitForReports(client));
    client.reportScore(20, sharedBoard, 0);
    client.reportAchievement(GameCenterIds::fiveStoriesAchievement, 100.0, true);
    ASSERT_TRUE(waitForReports(client));
    EXPECT_FALSE(client.isAvailable());
    EXPECT_EQ(delegate.calls(), QStringList({"scoreReported 25 failed", "scoreSaved 25", "availabilityChanged",
                                             "scoreSaved 20", "achievementSaved complete5levelsquorrin1 100"}));
    // One change for three reports: the outage is announced once, and the single entry makes
    // front() valid.
    ASSERT_EQ(delegate.availabilities.size(), 1);
    EXPECT_EQ(delegate.availabilities.front().value("message").toString(), LeaderboardError::offlineDomain());

    // The new server is started before the assignment destroys the old object, so the port must
    // already have been released by the kill.
    server = std::make_unique<RunningServer>(serverRecords, QStringList(), port);
    ASSERT_TRUE(server->started());
    // Nothing here prompts the client; it has to notice the server's return by itself while the
    // event loop runs, for up to two minutes. The achievement was reported last, and the wait
    // after it covers whatever is still under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.calls().contains("achievementReported complete5levelsquorrin1 100"); }, 120000));
    ASSERT_TRUE(waitForReports(client));
    EXPECT_TRUE(client.isAvailable());
    const LeaderboardStore records(profile.file(LeaderboardClient::fileName()));
    EXPECT_TRUE(records.pendingReports(client.localPlayer()->playerId).isEmpty());

    const ServerReply top = server->send("GET", QStringLiteral("/boards/") + sharedBoard);
    const QJsonArray lines = top.json.value(QStringLiteral("lines")).toArray();
    ASSERT_EQ(lines.size(), 1);
    // Of 10 before the outage and 25 and 20 during it, the best one stands.
    EXPECT_EQ(lines.at(0).toObject().value(QStringLiteral("value")).toInt(), 25);
}

} // namespace

// The client's record of the player has the group's code as soon as the
// group is theirs, whether they started it or joined it by its code.
TEST(RemoteLeaderboardClient, AGroupStartedByOnePlayerIsJoinedByAnotherWithItsCode)
{
    const TestRecords records(StorageEngine::Sqlite);
    RunningServer server(records, RunningServer::unlimitedRates());
    ASSERT_TRUE(server.started());
    TempProfile annProfile;
    TempProfile boProfile;
    LeaderboardClient ann(annProfile.path(),
                          std::make_unique<RemoteLeaderboardService>(addressOf(server.port), annProfile.path()));
    LeaderboardClient bo(boProfile.path(),
                         std::make_unique<RemoteLeaderboardService>(addressOf(server.port), boProfile.path()));
    ASSERT_TRUE(signInAndWait(ann, QStringLiteral("Ann")));
    ASSERT_TRUE(signInAndWait(bo, QStringLiteral("Bo")));

    // The outer optional tells whether the callback has run, the inner one whether it brought an
    // error. It must still be empty right after createGroup returns, as the answer may come only
    // through the event loop.
    std::optional<std::pair<QString, std::optional<LeaderboardError>>> started;
    ann.createGroup([&](const QString &code, const std::optional<LeaderboardError> &error) { started = {code, error}; });
    EXPECT_FALSE(started.has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.has_value(); }, 60000));
    ASSERT_FALSE(started->second.has_value()) << started->second->message.toStdString();
    const QString code = started->first;
    // Six characters from the capital letters and the digits 2 to 9, so 0 and 1 do not occur.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z2-9]{6}$")).match(code).hasMatch()) << code.toStdString();
    EXPECT_EQ(ann.localPlayer()->groupCode, code);

    // Joins as Bo and waits for the answer. Assigning the callback's error fills the outer
    // optional even on success, when the inner one is empty. If no answer comes, an offline error
    // is returned, so a timeout is not mistaken for a success.
    const auto join = [&](const QString &typed) {
        std::optional<std::optional<LeaderboardError>> joined;
        bo.joinGroup(typed, [&](const std::optional<LeaderboardError> &error) { joined = error; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return joined.has_value(); }, 60000));
        return joined.value_or(LeaderboardError::offline());
    };
    // This code has the right form, so it is refused because no such group exists, and Bo's record
    // must stay without a group.
    const std::optional<LeaderboardError> unknown = join(QStringLiteral("ZZZZZZ"));
    ASSERT_TRUE(unknown.has_value());
    EXPECT_FALSE(unknown->message.isEmpty());
    EXPECT_TRUE(bo.localPlayer()->groupCode.isEmpty());
    // Typed carelessly on purpose: a code such as ABC234 becomes "abc-234". It must still be
    // accepted, and the player's record, in memory and on disk, must hold the original form.
    const std::optional<LeaderboardError> known = join(code.toLower().insert(3, QLatin1Char('-')));
    ASSERT_FALSE(known.has_value()) << known->message.toStdString();
    EXPECT_EQ(bo.localPlayer()->groupCode, code);
    EXPECT_EQ(LeaderboardStore(boProfile.file(LeaderboardClient::fileName())).signedInPlayer()->groupCode, code);

    ann.reportScore(40, sharedBoard, 0);
    ASSERT_TRUE(waitForReports(ann));
    // An optional list keeps "no answer yet" apart from an empty board. Bo has no score, so Ann's
    // line stands alone and without a star.
    std::optional<QList<LeaderboardEntry>> group;
    bo.loadBoard({sharedBoard, BoardPeriod::AllTime, BoardScope::MyGroup},
                 [&](const QList<LeaderboardEntry> &lines, const std::optional<LeaderboardError> &error) {
                     EXPECT_FALSE(error.has_value());
                     group = lines;
                 });
    ASSERT_TRUE(QTest::qWaitFor([&] { return group.has_value(); }, 60000));
    EXPECT_EQ(linesOf(*group), QStringList{"1 Ann 40"});
}
