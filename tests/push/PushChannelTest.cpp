#include "PushChannel.h"

#include "LogCapture.h"
#include "QStringPrinter.h"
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
PushChannel::SendResult sendWhileListening(const QString &profile, const QByteArray &payload)
{
    auto sent = std::async(std::launch::async, [&] { return PushChannel::send(profile, payload); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent.wait_for(0s) == std::future_status::ready; }, 10000));
    return sent.get();
}

QByteArray header(quint32 size)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(size, bytes.data());
    return bytes;
}

class PushChannelTest : public ::testing::Test
{
protected:
    PushChannelTest()
    {
        channel.setReadTimeout(200ms);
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received.first().value("u").toString(), QStringLiteral("42"));
    EXPECT_EQ(received.first().value("aps").toMap().value("alert").toString(), QStringLiteral("Hi"));

    TempProfile elsewhere;
    EXPECT_EQ(PushChannel::send(elsewhere.path(), "{}"), PushChannel::SendResult::NoGame);
    EXPECT_NE(PushChannel::serverName(elsewhere.path()), PushChannel::serverName(profile.path()));
}

TEST_F(PushChannelTest, OnlyTheSameUserCanConnect)
{
    const QFileInfo socket(QDir(QDir::tempPath()).filePath(PushChannel::serverName(profile.path())));
    ASSERT_TRUE(socket.exists());
    EXPECT_FALSE(socket.permissions()
                 & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                    | QFile::ExeOther));
}

TEST_F(PushChannelTest, HostileSendersAreCutOffAndTheChannelKeepsRunning)
{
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000));
        EXPECT_TRUE(LogCapture::contains(QLatin1String(sender.logged)));
        EXPECT_TRUE(received.isEmpty());
    }
    EXPECT_TRUE(channel.isListening());
    EXPECT_EQ(sendWhileListening(profile.path(), R"({"u":1})"), PushChannel::SendResult::Delivered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
}

TEST(PushChannel, ReplacesASocketLeftBehindButNotALiveOne)
{
    LogCapture log;
    TempProfile profile;
    const QString leftBehind = QDir(QDir::tempPath()).filePath(PushChannel::serverName(profile.path()));
    {
        QFile file(leftBehind);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(PushChannel::send(profile.path(), "{}"), PushChannel::SendResult::NoGame);

    QList<QVariantMap> received;
    PushChannel channel;
    ASSERT_TRUE(channel.listen(profile.path(), [&](const QVariantMap &payload) { received.append(payload); }));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("left behind")));

    PushChannel second;
    EXPECT_FALSE(second.listen(profile.path(), [](const QVariantMap &) {}));
    EXPECT_EQ(sendWhileListening(profile.path(), R"({"u":2})"), PushChannel::SendResult::Delivered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
}

} // namespace
