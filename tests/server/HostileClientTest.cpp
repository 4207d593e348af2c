#include "RawConnection.h"
#include "RunningServer.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QByteArray post(const QByteArray &path, const QByteArray &body, const QByteArray &token = {})
{
    QByteArray request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    if (!token.isEmpty())
        request += "Authorization: Bearer " + token + "\r\n";
    return request + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// What a broken or hostile client sends, on each engine, to a server of one
// worker and of several: nothing of it may reach the records.
class HostileClient : public OnEveryEngineAndWorkers
{
};
QUORRIN_ON_EVERY_ENGINE_AND_WORKERS(HostileClient);

TEST_P(HostileClient, BodiesThatAreNotWhatTheRouteReadsAreRefusedWithAJsonError)
{
    RunningServer server(records, serving(RunningServer::unlimitedRates()));
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    const TestPlayer ann = server.newPlayer(QStringLiteral("Ann"));
    const QByteArray nested = QByteArray(100000, '[') + QByteArray(100000, ']');
    const struct
    {
        const char *path;
        QByteArray body;
        int status;
    } cases[] = {
        {"/scores", R"({"leaderboardId": "b", "value": )", 400},
        {"/scores", "", 400},
        {"/scores", "[1, 2]", 400},
        {"/scores", nested, 400},
        {"/scores", "\xff\xfe{\x00}", 400},
        {"/scores", R"({"leaderboardId": "b", "value": "100"})", 400},
        {"/scores", R"({"leaderboardId": "b", "value": 1.5})", 400},
        {"/scores", R"({"leaderboardId": "b", "value": null})", 400},
        {"/scores", R"({"leaderboardId": 7, "value": 1})", 400},
        {"/scores", R"({"value": 1})", 400},
        {"/scores", R"({"leaderboardId": "b", "value": -1})", 400},
        {"/scores", R"({"leaderboardId": "b", "value": 2147483648})", 400},
        {"/scores", R"({"leaderboardId": "b", "value": 1e300})", 400},
        {"/scores", R"({"leaderboardId": "b", "value": 2147483647})", 200},
        {"/scores", R"({"leaderboardId": "b", "value": 0})", 200},
        {"/scores", R"({"leaderboardId": "a b", "value": 1})", 400},
        {"/scores", R"({"leaderboardId": "", "value": 1})", 400},
        {"/achievements", R"({"achievementId": "a", "percent": 101})", 400},
        {"/achievements", R"({"achievementId": "a", "percent": -0.5})", 400},
        {"/achievements", R"({"achievementId": "a", "percent": "50"})", 400},
        {"/achievements", R"({"achievementId": "a", "percent": 100})", 200},
        {"/challenges", R"({"to": "Ann", "leaderboardId": "b", "score": 5})", 400},
        {"/challenges", R"({"to": "Bo", "leaderboardId": "b", "score": 5, "message": "a\u0007b"})", 400},
        {"/groups/join", R"({"groupCode": ["ABCDEF"]})", 400},
    };
    for (const auto &c : cases) {
        const ServerReply reply = server.send("POST", QString::fromLatin1(c.path), c.body, ann.token);
        EXPECT_EQ(reply.status, c.status) << c.path << ' ' << c.body.left(80).constData();
        if (c.status == 400) {
            EXPECT_EQ(reply.contentType, QByteArray("application/json"));
            EXPECT_FALSE(reply.json.value(QStringLiteral("message")).toString().isEmpty()) << c.body.left(80).constData();
        }
    }
    // The largest score counted, and nothing else did.
    const ServerReply top = server.send("GET", QStringLiteral("/boards/b"));
    EXPECT_EQ(top.json.value(QStringLiteral("lines")).toArray().size(), 1);
    EXPECT_EQ(top.json.value(QStringLiteral("lines"))[0][QStringLiteral("value")].toInteger(), 2147483647);
}

TEST_P(HostileClient, NamesAndDeviceKeysAreChecked)
{
    RunningServer server(records, serving(RunningServer::unlimitedRates()));
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    const struct
    {
        QString name;
        QByteArray deviceKey;
        int status;
    } cases[] = {
        {QString(32, QLatin1Char('a')), RunningServer::newDeviceKey(), 200},
        {QString(33, QLatin1Char('a')), RunningServer::newDeviceKey(), 400},
        {QStringLiteral("   "), RunningServer::newDeviceKey(), 400},
        {QStringLiteral(""), RunningServer::newDeviceKey(), 400},
        {QStringLiteral("Zoë O'Brien-Smith"), RunningServer::newDeviceKey(), 200},
        {QStringLiteral("Ann\nLee"), RunningServer::newDeviceKey(), 400},
        {QStringLiteral("Ann\u200bLee"), RunningServer::newDeviceKey(), 400},
        {QStringLiteral("Ann\u202eLee"), RunningServer::newDeviceKey(), 400},
        {QStringLiteral("<script>"), RunningServer::newDeviceKey(), 400},
        {QStringLiteral("Ann"), "short", 400},
        {QStringLiteral("Ann"), QByteArray(40, '%'), 400},
        {QStringLiteral("Ann"), QByteArray(129, 'a'), 400},
    };
    for (const auto &c : cases) {
        const ServerReply reply = server.signIn(c.name, c.deviceKey);
        EXPECT_EQ(reply.status, c.status) << qPrintable(c.name) << ' ' << c.deviceKey.constData();
    }
    EXPECT_EQ(server.send("POST", QStringLiteral("/sign-in"), R"({"displayName": "Ann", "deviceKey": "abcdefghijklmnopqrstuvwxyz"})").status, 400);
    EXPECT_EQ(server.send("POST", QStringLiteral("/sign-in"), R"({"displayName": "Ann", "underage": "no", "deviceKey": "abcdefghijklmnopqrstuvwxyz"})").status, 400);
    EXPECT_EQ(server.send("GET", QStringLiteral("/nothing/here")).status, 404);
    EXPECT_EQ(server.send("PUT", QStringLiteral("/scores"), QByteArray("{}")).status, 404);
}

TEST_P(HostileClient, ARequestPastTheSizeLimitIsRefusedAndTheServerGoesOn)
{
    RunningServer server(records, serving(RunningServer::unlimitedRates()));
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    const TestPlayer ann = server.newPlayer(QStringLiteral("Ann"));
    RawConnection huge(server.port);
    ASSERT_TRUE(huge.isOpen());
    const QByteArray body = R"({"leaderboardId": "b", "value": 1, "padding": ")" + QByteArray(3 * 1024 * 1024, 'x') + "\"}";
    huge.send(post("/scores", body, ann.token));
    const QByteArray answer = huge.answerUntil("}");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 413")) << answer.left(200).constData();
    EXPECT_TRUE(answer.contains("too_large"));
    EXPECT_TRUE(huge.isClosedByServer());

    EXPECT_EQ(server.send("GET", QStringLiteral("/health")).status, 200);
    EXPECT_TRUE(server.send("GET", QStringLiteral("/boards/b")).json.value(QStringLiteral("lines")).toArray().isEmpty());
    // A request a little under the limit is read whole.
    const QByteArray large = R"({"leaderboardId": "b", "value": 1, "padding": ")" + QByteArray(1024 * 1024, 'x') + "\"}";
    EXPECT_EQ(server.send("POST", QStringLiteral("/scores"), large, ann.token).status, 200);
}

TEST_P(HostileClient, ASenderThatNeverFinishesBlocksNobodyAndIsCutOff)
{
    RunningServer server(records, serving({QStringLiteral("--request-timeout"), QStringLiteral("2")}));
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    RawConnection slow(server.port);
    ASSERT_TRUE(slow.isOpen());
    slow.send("POST /scores HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{\"leader");
    RawConnection garbage(server.port);
    ASSERT_TRUE(garbage.isOpen());
    // The start of a TLS greeting, zero bytes and all, where HTTP was due.
    const char tlsGreeting[] = "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03 not HTTP at all\r\n\r\n";
    garbage.send(QByteArray(tlsGreeting, sizeof tlsGreeting - 1));
    RawConnection silent(server.port);
    ASSERT_TRUE(silent.isOpen());

    // Everyone else is served meanwhile.
    const TestPlayer ann = server.newPlayer(QStringLiteral("Ann"));
    EXPECT_EQ(server.report(ann, QStringLiteral("b"), 5).status, 200);

    EXPECT_TRUE(slow.isClosedByServer());
    EXPECT_TRUE(garbage.isClosedByServer());
    EXPECT_TRUE(silent.isClosedByServer());
    EXPECT_TRUE(server.logs(QStringLiteral("whose request was not complete")));
    EXPECT_EQ(server.send("GET", QStringLiteral("/health")).status, 200);
}

TEST_P(HostileClient, OneAddressHoldsNoMoreConnectionsAtOnceThanTheServerAllows)
{
    RunningServer server(records, serving(RunningServer::unlimitedRates()));
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    // The limit is the server's, however its workers shared out the
    // connections. The health check's connection may not have been seen to
    // close yet, and may still count.
    constexpr int allowed = 32;
    constexpr int tried = allowed + 8;
    const QByteArray health = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < tried; ++i) {
        held.push_back(std::make_unique<RawConnection>(server.port));
        ASSERT_TRUE(held.back()->isOpen());
        held.back()->send(health);
    }
    int answered = 0;
    for (const auto &connection : held)
        answered += connection->answerUntil("}").startsWith("HTTP/1.1 200") ? 1 : 0;
    EXPECT_LE(answered, allowed);
    EXPECT_GE(answered, allowed - 1);
    EXPECT_TRUE(server.logs(QStringLiteral("Refused a connection from 127.0.0.1, which has 32 open already")));
    // Those closed make room for others.
    held.clear();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            RawConnection later(server.port);
            if (!later.isOpen())
                return false;
            later.send(health);
            return later.answerUntil("}").startsWith("HTTP/1.1 200");
        },
        30000));
}

TEST_P(HostileClient, TooManyRequestsFromOneAddressOrOnePlayerAreRefusedUntilLater)
{
    // Allowances that refill far slower than this test runs.
    RunningServer server(records, serving({QStringLiteral("--rate-per-address"), QStringLiteral("4"),
                                           QStringLiteral("--rate-per-player"), QStringLiteral("2")}));
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    const TestPlayer ann = server.newPlayer(QStringLiteral("Ann"));
    ASSERT_FALSE(ann.token.isEmpty());
    EXPECT_EQ(server.report(ann, QStringLiteral("b"), 1).status, 200);
    EXPECT_EQ(server.report(ann, QStringLiteral("b"), 2).status, 200);
    const ServerReply player = server.report(ann, QStringLiteral("b"), 3);
    EXPECT_EQ(player.status, 429);
    EXPECT_EQ(player.json.value(QStringLiteral("error")).toString(), QStringLiteral("too_many_requests"));
    EXPECT_GE(player.retryAfter.toInt(), 1);
    const ServerReply address = server.send("GET", QStringLiteral("/boards/b"));
    EXPECT_EQ(address.status, 429);
    EXPECT_GE(address.retryAfter.toInt(), 1);
    // The health check is never held back.
    EXPECT_EQ(server.send("GET", QStringLiteral("/health")).status, 200);
}

} // namespace
