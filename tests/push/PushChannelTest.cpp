/*
 * Checks PushChannel from both sides of its local socket: a listening game on a profile, and
 * senders that are well-behaved, hostile, idle or of another user. A message is a four-byte length
 * followed by a JSON object, which the channel hands to the callback given to listen. The channel
 * does its work in this thread's event loop, so messages are sent from a second thread and results
 * are awaited with qWaitFor. Refusals show in three places: the sender's result, the captured log
 * and the channel's count of senders. Limits on reading time, on connections for each process and
 * on the total keep idle senders from filling the channel.
 */
#include "PushChannel.h"

#include "IdleSenders.h"
#include "LogCapture.h"
#include "QStringPrinter.h"
#include "RuntimeFolder.h"
#include "TempProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTest>
#include <QtEndian>

#include <future>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Sends from another thread, as `quorrin push` does from its own process,
// while this thread runs the listening game's event loop.
PushChannel::SendResult sendWhileListening(const QString &profile, const QByteArray &payload, uid_t user = ::getuid())
{
    // Capturing by reference works because get() below waits for the thread before the arguments
    // go out of scope.
    auto sent = std::async(std::launch::async, [&] { return PushChannel::send(profile, payload, user); });
    // Polling with a zero wait keeps the event loop turning. Calling get() straight away would
    // block the very thread that has to accept and read the message.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent.wait_for(0s) == std::future_status::ready; }, 10000));
    return sent.get();
}

qsizetype turnedAway()
{
    // Counts the lines captured so far, one for each connection closed on arrival, so callers can
    // compare it with an exact number.
    return LogCapture::lines().filter(QStringLiteral("was turned away")).size();
}

QByteArray header(quint32 size)
{
    QByteArray bytes(4, '\0');
    // The length goes out with its highest byte first: header(11) is 00 00 00 0b, announcing the
    // eleven bytes of "hello world".
    qToBigEndian(size, bytes.data());
    return bytes;
}

// Gives each test a channel already listening on a profile of its own, with the payloads it hands
// over collected in received.
class PushChannelTest : public ::testing::Test
{
protected:
    PushChannelTest()
    {
        // Short enough for silent senders to be cut off within a test's waits. Tests that need
        // idle senders to stay connected raise it.
        channel.setReadTimeout(200ms);
        // An EXPECT, because googletest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(channel.listen(profile.path(), [this](const QVariantMap &payload) { received.append(payload); }));
    }

    LogCapture log;
    TempProfile profile;
    PushChannel channel;
    QList<QVariantMap> received;
};

TEST_F(PushChannelTest, BringsAPayloadToTheGameOnTheProfile)
{
    EXPECT_EQ(sendWhileListening(profile.path(), R"({"aps":{"alert":"Hi"},"u":"42"})"),
              PushChannel::SendResult::Delivered);
    // The callback may run after the sender has its result, so the payload is waited for. The
    // ASSERT keeps first() from being called on an empty list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received.first().value("u").toString(), QStringLiteral("42"));
    EXPECT_EQ(received.first().value("aps").toMap().value("alert").toString(), QStringLiteral("Hi"));

    TempProfile elsewhere;
    // Nobody listens on this profile, so the call needs no event loop and can be made from this
    // thread.
    EXPECT_EQ(PushChannel::send(elsewhere.path(), "{}"), PushChannel::SendResult::NoGame);
    EXPECT_NE(PushChannel::serverName(elsewhere.path()), PushChannel::serverName(profile.path()));
}

TEST_F(PushChannelTest, OnlyTheSameUserCanConnect)
{
    // filePath returns an absolute name unchanged, so this finds the socket whether serverName
    // gives a full path or a bare name in the temporary folder.
    const QFileInfo socket(QDir(QDir::tempPath()).filePath(PushChannel::serverName(profile.path())));
    ASSERT_TRUE(socket.exists());
    EXPECT_FALSE(socket.permissions()
                 & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                    | QFile::ExeOther));
}

TEST_F(PushChannelTest, HostileSendersAreCutOffAndTheChannelKeepsRunning)
{
    // Each sender breaks one rule. The garbage begins with four ff bytes, which read as a length
    // of 4294967295. "never finishes" announces 100 bytes and sends 5, and the last sends one byte
    // of the four-byte length, so both must run into the 200 ms read timeout.
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *logged;
    } senders[] = {
        {"megabytes announced", header(64 * 1024 * 1024) + QByteArray(1024 * 1024, 'x'), "was refused"},
        {"garbage", QByteArray(3 * 1024 * 1024, '\xff'), "was refused"},
        {"not JSON", header(11) + "hello world", "not JSON"},
        {"wrong form", header(7) + "[1,2,3]", "not a JSON object"},
        {"deep nesting", header(3000) + QByteArray(1500, '[') + QByteArray(1500, ']'), "nested"},
        {"never finishes", header(100) + "{\"u\":", "took too long"},
        {"too short to say", "{", "took too long"},
    };
    for (const auto &sender : senders) {
        SCOPED_TRACE(sender.name);
        QLocalSocket socket;
        socket.connectToServer(PushChannel::serverName(profile.path()));
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(sender.bytes);
        // The test does not close the socket itself, so reaching this state means that the channel
        // ended the connection.
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000));
        EXPECT_TRUE(LogCapture::contains(QLatin1String(sender.logged)));
        EXPECT_TRUE(received.isEmpty());
    }
    EXPECT_TRUE(channel.isListening());
    // An ordinary sender must still get through after all of these, and its payload must be the
    // first one received.
    EXPECT_EQ(sendWhileListening(profile.path(), R"({"u":1})"), PushChannel::SendResult::Delivered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
}

TEST(PushChannel, ReplacesASocketLeftBehindButNotALiveOne)
{
    LogCapture log;
    TempProfile profile;
    const QString leftBehind = QDir(QDir::tempPath()).filePath(PushChannel::serverName(profile.path()));
    {
        // A plain file at the socket's path, with no listener behind it, takes the place of what
        // an ended game leaves. send must report NoGame for it, and listen must clear it away.
        QFile file(leftBehind);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(PushChannel::send(profile.path(), "{}"), PushChannel::SendResult::NoGame);

    QList<QVariantMap> received;
    PushChannel channel;
    ASSERT_TRUE(channel.listen(profile.path(), [&](const QVariantMap &payload) { received.append(payload); }));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("left behind")));

    PushChannel second;
    // The second channel must give up without removing the first one's socket; the delivery below
    // shows that the first can still be reached.
    EXPECT_FALSE(second.listen(profile.path(), [](const QVariantMap &) {}));
    EXPECT_EQ(sendWhileListening(profile.path(), R"({"u":2})"), PushChannel::SendResult::Delivered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
}

// Only the user can make names in the runtime folder, so the socket goes
// there when the desktop names one; elsewhere it stays in the temporary
// folder, which is everybody's.
TEST(PushChannel, PutsItsSocketInTheRuntimeFolderWhenThereIsOne)
{
    LogCapture log;
    const TempProfile runtime;
    // Only an absolute path to an existing folder is taken; the other settings fall back to the
    // temporary folder.
    const struct
    {
        const char *name;
        QByteArray variable;
        QString folder;
    } cases[] = {
        {"runtime folder", runtime.path().toUtf8(), runtime.path()},
        {"none", QByteArray(), QDir::tempPath()},
        {"empty", QByteArray(""), QDir::tempPath()},
        {"relative", QByteArray("run/user"), QDir::tempPath()},
        {"missing", runtime.file(QStringLiteral("gone")).toUtf8(), QDir::tempPath()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Must be in place before serverName is called and last for the whole round, since listen
        // and send are given just the profile and have to arrive at the same name.
        const RuntimeFolder setting(c.variable);
        const TempProfile profile;
        const QString name = PushChannel::serverName(profile.path());
        EXPECT_EQ(QFileInfo(name).absolutePath(), c.folder);

        QList<QVariantMap> received;
        PushChannel channel;
        ASSERT_TRUE(channel.listen(profile.path(), [&](const QVariantMap &payload) { received.append(payload); }));
        EXPECT_TRUE(QFileInfo::exists(name));
        EXPECT_EQ(sendWhileListening(profile.path(), R"({"u":3})"), PushChannel::SendResult::Delivered);
        EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
    }
}

// The kernel says who is at the other end; a payload goes only to a game of
// the sender's own user, and a game hears only senders of its own user.
TEST_F(PushChannelTest, SendsOnlyToAGameOfTheSameUser)
{
    // The sender expects a game of user id + 1, but this process holds the socket under its own
    // id, so it must stop before writing the payload.
    EXPECT_EQ(sendWhileListening(profile.path(), R"({"u":4})", ::getuid() + 1), PushChannel::SendResult::Failed);
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("held by another user; nothing was sent")));
    // Time for a payload sent by mistake to arrive, so that the empty list means something.
    QTest::qWait(50);
    EXPECT_TRUE(received.isEmpty());
}

TEST(PushChannel, HearsOnlySendersOfTheSameUser)
{
    LogCapture log;
    const TempProfile profile;
    QList<QVariantMap> received;
    // The channel is told that it belongs to user id + 1, which makes this process a stranger to
    // it. This is the reverse of the test above, where the sender does the refusing.
    PushChannel someoneElses(nullptr, ::getuid() + 1);
    ASSERT_TRUE(someoneElses.listen(profile.path(), [&](const QVariantMap &payload) { received.append(payload); }));
    EXPECT_EQ(sendWhileListening(profile.path(), R"({"u":5})"), PushChannel::SendResult::Failed);
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("turned away: it runs as another user (uid %1)").arg(::getuid())));
    EXPECT_TRUE(received.isEmpty());
}

// Senders that connect and say nothing hold no more than their share of the
// game's descriptors: the rest are closed at once with a log line, and a
// sender is heard again once the ones kept have gone.
TEST_F(PushChannelTest, IdleSendersOfOneProcessAreBounded)
{
    // Kept until the test lets them go.
    channel.setReadTimeout(10min);
    constexpr int idleCount = 30;
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < idleCount; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(PushChannel::serverName(profile.path()));
        // The system completes a connection before the channel accepts it, so this succeeds even
        // for sockets that are about to be closed.
        ASSERT_TRUE(idle.back()->waitForConnected(1000));
    }
    const int kept = PushChannel::maxSendersPerProcess;
    // Once the log holds 30 minus the share, each connection has been dealt with and the counts
    // below are final.
    ASSERT_TRUE(QTest::qWaitFor([&] { return turnedAway() == idleCount - kept; }));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("has %1 connections open already").arg(kept)));
    EXPECT_EQ(channel.senderCount(), kept);
    // The closed sockets learn of it through their own events, so their states are waited for as
    // well.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return std::count_if(idle.cbegin(), idle.cend(), [](const auto &socket) {
                   return socket->state() == QLocalSocket::ConnectedState;
               }) == kept;
    }));

    // This process has its share: its next message is not taken, and it
    // hears so.
    EXPECT_EQ(sendWhileListening(profile.path(), R"({"u":6})"), PushChannel::SendResult::Failed);
    // The sending thread belongs to this process and counts towards the same share, so its refusal
    // leaves the number unchanged.
    EXPECT_EQ(channel.senderCount(), kept);

    // Destroying the sockets disconnects them. With a read timeout of ten minutes, nothing else
    // would bring the count to 0 in time.
    idle.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel.senderCount() == 0; }));
    EXPECT_EQ(sendWhileListening(profile.path(), R"({"u":7})"), PushChannel::SendResult::Delivered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
}

TEST_F(PushChannelTest, IdleSendersAreCutOffAndARealOneIsHeardAfterThem)
{
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < PushChannel::maxSendersPerProcess; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(PushChannel::serverName(profile.path()));
        ASSERT_TRUE(idle.back()->waitForConnected(1000));
    }
    // First the whole share must be connected, then it must drain. The sockets in idle stay open
    // on this side, so it is the fixture's 200 ms timeout that clears them, with one log line for
    // each.
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel.senderCount() == PushChannel::maxSendersPerProcess; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel.senderCount() == 0; }));
    EXPECT_EQ(LogCapture::lines().filter(QStringLiteral("took too long")).size(), PushChannel::maxSendersPerProcess);
    EXPECT_EQ(sendWhileListening(profile.path(), R"({"u":8})"), PushChannel::SendResult::Delivered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
}

// Many processes together hold no more than the channel's total: each may
// keep its share, and past the total every connection is closed at once.
TEST_F(PushChannelTest, IdleSendersOfManyProcessesAreBoundedAllTold)
{
    channel.setReadTimeout(10min);
    // Six processes with three connections each make 18, so 18 minus maxSenders must be turned
    // away.
    constexpr int processes = 6;
    constexpr int connectionsEach = 3;
    IdleSenders idle(PushChannel::serverName(profile.path()), processes, connectionsEach);
    ASSERT_EQ(idle.connectedProcesses(), processes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return turnedAway() == processes * connectionsEach - PushChannel::maxSenders; }));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("%1 senders are connected already").arg(PushChannel::maxSenders)));
    EXPECT_EQ(channel.senderCount(), PushChannel::maxSenders);

    // This process holds no connection of its own here, so the refusal comes from the total and
    // not from its share.
    EXPECT_EQ(sendWhileListening(profile.path(), R"({"u":9})"), PushChannel::SendResult::Failed);
    // Needed before the count can fall, as the read timeout was raised to ten minutes.
    idle.letGo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel.senderCount() == 0; }));
    EXPECT_EQ(sendWhileListening(profile.path(), R"({"u":10})"), PushChannel::SendResult::Delivered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
}

// A game that ends while senders are still connected lets them go, and the
// next game on the profile listens.
TEST(PushChannel, EndsWithSendersStillConnected)
{
    LogCapture log;
    const TempProfile profile;
    // Declared outside the block so that the senders outlive the game and can see its end.
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    {
        PushChannel game;
        ASSERT_TRUE(game.listen(profile.path(), [](const QVariantMap &) {}));
        for (int i = 0; i < PushChannel::maxSendersPerProcess; ++i) {
            idle.push_back(std::make_unique<QLocalSocket>());
            idle.back()->connectToServer(PushChannel::serverName(profile.path()));
            ASSERT_TRUE(idle.back()->waitForConnected(1000));
        }
        // Waits until the channel has accepted them all, so that its destructor has open senders
        // to let go.
        ASSERT_TRUE(QTest::qWaitFor([&] { return game.senderCount() == PushChannel::maxSendersPerProcess; }));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return std::all_of(idle.cbegin(), idle.cend(),
                           [](const auto &socket) { return socket->state() == QLocalSocket::UnconnectedState; });
    }));
    // Listening again on the same profile shows that the ended game does not block its successor.
    PushChannel next;
    EXPECT_TRUE(next.listen(profile.path(), [](const QVariantMap &) {}));
}

} // namespace
