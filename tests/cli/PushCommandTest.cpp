/*
 * Tests the push command from both ends of its socket. Runs inside the test process replace the
 * start of a game with a callback that records the payload; the others run the real program
 * against a PushChannel, a bare QLocalServer or a real game process. Sender and listener meet
 * because both take the socket's name from PushChannel::serverName for the same profile path.
 * Three endings are told apart: a delivery the listener confirmed, a reported failure, and, with
 * no game on the profile, a game started with the notification.
 */
#include "PushCommand.h"

#include "IdleSenders.h"
#include "PushChannel.h"
#include "QuorrinRun.h"
#include "QStringPrinter.h"
#include "RuntimeFolder.h"
#include "TempProfile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct PushOutcome
{
    int exitCode;
    QString out;
    QString err;
    // Stays empty unless the command called its start callback, which is how a test tells a
    // refused payload from a started game.
    std::optional<QVariantMap> startedWith;
};

PushOutcome runPush(const TempProfile &profile, const QStringList &arguments)
{
    PushOutcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    // The callback stands where a game would be launched. It only keeps the payload, so no game
    // starts, and run returns here with an exit code.
    outcome.exitCode = PushCommand(Profile(profile.path()), [&](const QVariantMap &payload) {
                           outcome.startedWith = payload;
                       }).run(arguments, out, err);
    out.flush();
    err.flush();
    return outcome;
}

TEST(PushCommand, WithNoGameRunningItStartsOneWithTheNotification)
{
    TempProfile profile;
    const PushOutcome outcome = runPush(profile, {R"({"aps":{"alert":"New"},"u":1234567890})"});
    EXPECT_EQ(outcome.exitCode, PushCommand::Success) << qPrintable(outcome.err);
    ASSERT_TRUE(outcome.startedWith);
    EXPECT_EQ(outcome.startedWith->value("u").toLongLong(), 1234567890);
    EXPECT_EQ(outcome.startedWith->value("aps").toMap().value("alert").toString(), QStringLiteral("New"));
}

TEST(PushCommand, RefusesAMalformedPayloadWithoutStartingAGame)
{
    // The rows are no payload, two payloads, text that is not JSON, an array instead of an object,
    // arrays nested 20 deep, and a well-formed object whose 5000-digit value makes it 5008
    // characters long.
    const QStringList cases[] = {
        {},
        {"{}", "{}"},
        {"u=1"},
        {"[1]"},
        {QString(20, '[') + QString(20, ']')},
        {"{\"u\":\"" + QString(5000, '1') + "\"}"},
    };
    for (const QStringList &arguments : cases) {
        // Cut to 40 characters so that the 5008-character payload does not flood the failure
        // message.
        SCOPED_TRACE(qPrintable(arguments.join(' ').left(40)));
        TempProfile profile;
        const PushOutcome outcome = runPush(profile, arguments);
        EXPECT_EQ(outcome.exitCode, PushCommand::UsageError);
        EXPECT_FALSE(outcome.err.isEmpty());
        EXPECT_FALSE(outcome.startedWith);
    }
}

TEST(PushCommand, ReachesTheGameRunningOnTheProfile)
{
    TempProfile profile;
    PushChannel game;
    QList<QVariantMap> received;
    ASSERT_TRUE(game.listen(profile.path(), [&](const QVariantMap &payload) { received.append(payload); }));

    // The same u is sent once as a number and once as a string. Both must be accepted and read as
    // the same text, 42.
    for (const QString &payload : {QStringLiteral(R"({"u":42})"), QStringLiteral(R"({"u":"42"})")}) {
        const QuorrinRun run =
            runQuorrin({"push", "--profile", profile.path(), payload}, QProcessEnvironment::systemEnvironment(), 10000);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.contains("Delivered")) << qPrintable(run.out);
    }
    // The command ends in another process, so its exit does not prove that both callbacks have run
    // here; the test waits for them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }));
    EXPECT_EQ(received.at(0).value("u").toString(), received.at(1).value("u").toString());
}

// With no game on the profile, the command becomes the game, launched from
// the notification; later notifications, hostile ones among them, reach it
// while it keeps running.
TEST(PushCommand, StartsTheGameThatThenTakesFurtherNotifications)
{
    TempProfile profile;
    {
        // Its store lookups stay on this machine.
        QFile services(profile.file(QStringLiteral("services.ini")));
        ASSERT_TRUE(services.open(QIODevice::WriteOnly));
        // The file is closed at the end of this block, which hands its text to the system before
        // the game starts.
        services.write("[Store]\nlookupHost=127.0.0.1:1\n");
    }
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Switches on the info messages of the push category, so that they reach the log searched
    // below.
    environment.insert("QT_LOGGING_RULES", "quorrin.push.info=true");
    game.setProcessEnvironment(environment);
    // Standard output and standard error arrive as one stream, so a search finds a text whichever
    // of the two carried it.
    game.setProcessChannelMode(QProcess::MergedChannels);
    QString log;
    // Adds what has newly arrived and searches the whole log since the start, for up to 15
    // seconds. A text that came in during an earlier wait still counts, so each wait needs words
    // that no earlier step could have logged, such as u = 77 after u = 1234567890.
    auto logged = [&](const QString &text) {
        return QTest::qWaitFor(
            [&] {
                log += QString::fromLocal8Bit(game.readAll());
                return log.contains(text);
            },
            15000);
    };
    game.start(QStringLiteral(QUORRIN_EXECUTABLE), {"--profile", profile.path(), "push", R"({"u":1234567890})"});

    EXPECT_TRUE(logged("starting one with the notification")) << qPrintable(log);
    EXPECT_TRUE(logged("u = 1234567890")) << qPrintable(log);
    // Fatal, because the steps below connect to the game's socket and make no sense before the
    // game listens.
    ASSERT_TRUE(logged("reach this game")) << qPrintable(log);

    QLocalSocket hostile;
    hostile.connectToServer(PushChannel::serverName(profile.path()));
    ASSERT_TRUE(hostile.waitForConnected(1000));
    // The byte 0xff never occurs in UTF-8, so this mebibyte cannot be JSON at any point. The game
    // has to refuse it and still serve the next sender.
    hostile.write(QByteArray(1024 * 1024, '\xff'));
    EXPECT_TRUE(logged("was refused")) << qPrintable(log);

    const QuorrinRun run = runQuorrin({"push", "--profile", profile.path(), R"({"aps":{"alert":"Again"},"u":"77"})"},
                                      QProcessEnvironment::systemEnvironment(), 10000);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(logged("u = 77")) << qPrintable(log);
    EXPECT_EQ(game.state(), QProcess::Running);

    game.kill();
    // Waits until the killed process is gone, so that it no longer uses the profile when that goes
    // out of scope.
    game.waitForFinished();
}

// What a failed push says: the command ends (it did not become a game), with
// the failure, and never claims a delivery.
void expectReportedFailure(const QuorrinRun &run)
{
    EXPECT_EQ(run.exitCode, PushCommand::Failure);
    EXPECT_FALSE(run.out.contains("Delivered")) << qPrintable(run.out);
    EXPECT_FALSE(run.out.contains("starting one")) << qPrintable(run.out);
    EXPECT_TRUE(run.err.contains("did not take the notification")) << qPrintable(run.err);
}

QuorrinRun push(const TempProfile &profile, const QString &payload)
{
    return runQuorrin({"push", "--profile", profile.path(), payload}, QProcessEnvironment::systemEnvironment(), 20000);
}

// Only the listener's answer makes a delivery: one that takes the message
// and says nothing, or hangs up, or answers anything else, is a failure.
TEST(PushCommand, OnlyTheGamesAnswerMakesADelivery)
{
    const struct
    {
        const char *name;
        std::function<void(QLocalSocket *)> listener;
    } listeners[] = {
        {"never answers", [](QLocalSocket *) {}},
        {"hangs up", [](QLocalSocket *socket) { socket->abort(); }},
        {"answers something else",
         [](QLocalSocket *socket) {
             // Replies only once the message starts to arrive, so the push gets a real answer that
             // is simply not the expected one. Using the socket as context ends the connection
             // together with it.
             QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                 socket->readAll();
                 socket->write("0");
             });
         }},
    };
    for (const auto &listener : listeners) {
        SCOPED_TRACE(listener.name);
        TempProfile profile;
        QLocalServer server;
        // A plain server under the name a game would use makes the command believe that it has
        // found one.
        ASSERT_TRUE(server.listen(PushChannel::serverName(profile.path())));
        QObject::connect(&server, &QLocalServer::newConnection, &server, [&] {
            // One signal may stand for several waiting connections, so all of them are taken.
            while (QLocalSocket *socket = server.nextPendingConnection())
                listener.listener(socket);
        });
        expectReportedFailure(push(profile, R"({"u":42})"));
    }
}

// A game that runs but cannot be reached (its socket is gone, as when it ran
// out of descriptors) is reported; a second game on the profile is not
// started.
TEST(PushCommand, AGameThatCannotBeReachedIsReportedNotStartedAgain)
{
    TempProfile profile;
    PushChannel game;
    ASSERT_TRUE(game.listen(profile.path(), [](const QVariantMap &) {}));
    // Removing the socket's file leaves the channel listening where no path leads to it. The
    // command must still notice the running game, so it cannot judge by the socket alone.
    ASSERT_TRUE(QFile::remove(PushChannel::serverName(profile.path())));

    const QuorrinRun run = push(profile, R"({"u":42})");
    expectReportedFailure(run);
    EXPECT_TRUE(run.err.contains("nothing answers on its socket")) << qPrintable(run.err);
}

// Idle connections of other processes fill the channel: a push meanwhile is
// a reported failure, not a reason to start a game, and once they are gone a
// push is delivered.
TEST(PushCommand, AFullChannelIsReportedAndAPushGetsThroughOnceItFrees)
{
    TempProfile profile;
    PushChannel game;
    // Long enough that the channel does not drop the silent connections by itself while the test
    // needs them.
    game.setReadTimeout(std::chrono::minutes(10));
    QList<QVariantMap> received;
    ASSERT_TRUE(game.listen(profile.path(), [&](const QVariantMap &payload) { received.append(payload); }));
    IdleSenders idle(PushChannel::serverName(profile.path()), PushChannel::maxSenders, 1);
    ASSERT_EQ(idle.connectedProcesses(), PushChannel::maxSenders);
    // A sender can count as connected before the channel has accepted it. Without this wait the
    // push could slip in while a place is still free.
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.senderCount() == PushChannel::maxSenders; }));

    expectReportedFailure(push(profile, R"({"u":42})"));
    EXPECT_TRUE(received.isEmpty());

    idle.letGo();
    // The channel learns of the departures only as its events are handled; a push sent sooner
    // might still find it full.
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.senderCount() == 0; }));
    // The value 43 tells this push from the refused 42: had the first one been delivered late, the
    // count or the value below would be wrong.
    const QuorrinRun run = push(profile, R"({"u":43})");
    EXPECT_EQ(run.exitCode, PushCommand::Success);
    EXPECT_TRUE(run.out.contains("Delivered")) << qPrintable(run.out);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
    EXPECT_EQ(received.first().value("u").toInt(), 43);
}

// The game and the command find the socket by the same rule: in the runtime
// folder when there is one.
TEST(PushCommand, ReachesTheGameThroughTheRuntimeFolder)
{
    TempProfile runtime;
    // Set before listen, because the channel here and the command started later both work out the
    // socket's place from it.
    const RuntimeFolder setting(runtime.path().toUtf8());
    TempProfile profile;
    PushChannel game;
    QList<QVariantMap> received;
    ASSERT_TRUE(game.listen(profile.path(), [&](const QVariantMap &payload) { received.append(payload); }));
    // Only the file name is taken from serverName and then looked up in the runtime folder, so a
    // socket created anywhere else fails here.
    EXPECT_TRUE(QFileInfo::exists(runtime.file(QFileInfo(PushChannel::serverName(profile.path())).fileName())));

    const QuorrinRun run = push(profile, R"({"u":44})");
    EXPECT_EQ(run.exitCode, PushCommand::Success) << qPrintable(run.err);
    EXPECT_TRUE(run.out.contains("Delivered")) << qPrintable(run.out);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
}

} // namespace
