#pragma once

#include "HttpExchange.h"
#include "TestRecords.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <optional>

// Starting the server's process beside threads the game already runs (its
// network threads, its serial queues) leaves the thread sanitizer unable to
// follow the fork: it then reports races that are not there. The tests that
// do so are left to the plain and address-sanitizer builds.
#ifdef __SANITIZE_THREAD__
#define QUORRIN_SKIP_WHERE_THE_THREAD_SANITIZER_CANNOT_FOLLOW_A_FORK() GTEST_SKIP() << "not under the thread sanitizer"
#else
#define QUORRIN_SKIP_WHERE_THE_THREAD_SANITIZER_CANNOT_FOLLOW_A_FORK() static_cast<void>(0)
#endif

// One answer of the server as a client sees it.
struct ServerReply
{
    int status = 0; // 0 when no HTTP answer came
    QByteArray body;
    QJsonObject json;
    QByteArray retryAfter;
    QByteArray contentType;
    QByteArray cacheControl;
};

// A player as the tests sign them in: the device key stays with the test.
struct TestPlayer
{
    QString name;
    QByteArray deviceKey;
    QString playerId;
    QByteArray token;
};

// The real quorrin-server, started on 127.0.0.1 at a port it picks (or the
// one given, to start it again where its clients look for it), with its
// records where the test keeps them (a server started again on the same
// records finds those of the one before), and spoken to over HTTP as a
// client would.
class RunningServer
{
public:
    explicit RunningServer(const TestRecords &records, QStringList options = {}, quint16 listenPort = 0)
    {
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(QStringLiteral(QUORRIN_SERVER_EXECUTABLE),
                      options << QStringLiteral("--listen") << QStringLiteral("127.0.0.1:%1").arg(listenPort)
                              << records.serverOptions());
        static const QRegularExpression listening(QStringLiteral("Listening on 127\\.0\\.0\\.1:(\\d+)"));
        static_cast<void>(QTest::qWaitFor(
            [&] {
                output += process.readAllStandardOutput();
                port = quint16(listening.match(QString::fromUtf8(output)).captured(1).toUInt());
                return port != 0 || process.state() == QProcess::NotRunning;
            },
            30000));
        isHealthy = port != 0 && send("GET", "/health").status == 200;
    }
    ~RunningServer()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    RunningServer(const RunningServer &) = delete;
    RunningServer &operator=(const RunningServer &) = delete;

    // Options that let one address and one player ask as often as they
    // like: most tests play many players from one machine.
    static QStringList unlimitedRates()
    {
        return {QStringLiteral("--rate-per-address"), QStringLiteral("0"), QStringLiteral("--rate-per-player"),
                QStringLiteral("0")};
    }

    bool started() const { return isHealthy; }
    bool isRunning() const { return process.state() == QProcess::Running; }
    qint64 processId() const { return process.processId(); }

    // One request on a connection of its own, waited for without an event
    // loop or a thread of Qt's: the tests start processes, and a process
    // that forks while it runs threads upsets the thread sanitizer.
    ServerReply send(const QByteArray &method, const QString &path, const QByteArray &body = {},
                     const QByteArray &token = {})
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        if (!socket.waitForConnected(30000))
            return {};
        socket.write(HttpExchange::request(method, path.toUtf8(), body, token));
        QByteArray received;
        std::optional<HttpExchange::Answer> whole;
        while (!(whole = HttpExchange::takeAnswer(received)) && socket.waitForReadyRead(60000))
            received += socket.readAll();
        if (!whole)
            return {};
        return {whole->status,
                whole->body,
                QJsonDocument::fromJson(whole->body).object(),
                whole->headers.value("retry-after"),
                whole->headers.value("content-type"),
                whole->headers.value("cache-control")};
    }
    ServerReply send(const QByteArray &method, const QString &path, const QJsonObject &body,
                     const QByteArray &token = {})
    {
        return send(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), token);
    }

    ServerReply signIn(const QString &name, const QByteArray &deviceKey, const QJsonObject &more = {})
    {
        QJsonObject body{{QStringLiteral("displayName"), name},
                         {QStringLiteral("underage"), false},
                         {QStringLiteral("deviceKey"), QString::fromLatin1(deviceKey)}};
        for (auto field = more.begin(); field != more.end(); ++field)
            body.insert(field.key(), field.value());
        return send("POST", QStringLiteral("/sign-in"), body);
    }
    // A new player on a device of their own; empty ids when it failed.
    TestPlayer newPlayer(const QString &name, const QJsonObject &more = {})
    {
        TestPlayer player{name, newDeviceKey(), {}, {}};
        const ServerReply reply = signIn(name, player.deviceKey, more);
        player.playerId = reply.json.value(QStringLiteral("playerId")).toString();
        player.token = reply.json.value(QStringLiteral("token")).toString().toLatin1();
        return player;
    }
    static QByteArray newDeviceKey() { return QUuid::createUuid().toByteArray(QUuid::Id128); }

    ServerReply report(const TestPlayer &player, const QString &leaderboardId, qint64 value)
    {
        return send("POST", QStringLiteral("/scores"),
                    QJsonObject{{QStringLiteral("leaderboardId"), leaderboardId}, {QStringLiteral("value"), value}},
                    player.token);
    }

    // The server's log so far.
    QString log()
    {
        errors += process.readAllStandardError();
        return QString::fromUtf8(errors);
    }
    // Whether the log shows the text, or shows it before long.
    bool logs(const QString &text)
    {
        return QTest::qWaitFor([&] { return log().contains(text) || process.state() == QProcess::NotRunning; },
                               30000)
            && log().contains(text);
    }

    // SIGTERM; true when the server then ended by itself with exit code 0.
    bool terminate()
    {
        process.terminate();
        return endsCleanly();
    }
    // Whether the server ends, or ends before long, by itself with exit code 0.
    bool endsCleanly()
    {
        return finished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    bool finished()
    {
        return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000);
    }
    void kill()
    {
        process.kill();
        process.waitForFinished();
    }

    quint16 port = 0;

private:
    // Whether the bytes hold a whole answer (its headers and as much body as
    // they announce); if so, the answer.
    QProcess process;
    QByteArray output;
    QByteArray errors;
    bool isHealthy = false;
};
