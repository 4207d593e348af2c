/*
 * Runs the real quorrin-server as a child process and judges it from outside: by exit code,
 * output, HTTP answers and what a later server finds in the same records. Command lines that end
 * by themselves go through runServers(), which starts the whole batch before it waits for the
 * first. Servers that stay up are RunningServer objects, and where the moment a byte arrives
 * matters, a test writes its requests by hand on RawConnection sockets. The parameterised suites
 * take their records from the fixture, and HeldWrites hides how a lock is taken on SQLite and on
 * PostgreSQL.
 */
#include "PostgresConnection.h"
#include "RawConnection.h"
#include "RunningServer.h"
#include "SqliteConnection.h"
#include "SqliteLeaderboardStorage.h"

#include <QDir>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct ServerRun
{
    // Set to -1 for a server that crashed or outlived the wait. Exit codes on Unix lie between 0
    // and 255, so no expected code can match it by accident.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs each command line at once, side by side, each to its end.
std::vector<ServerRun> runServers(const std::vector<QStringList> &commandLines,
                                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    // QProcess can be neither copied nor moved, hence the pointers. The first loop starts the
    // whole batch without waiting, which is what lets the servers overlap; a wait inside it would
    // run them one after another.
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList &arguments : commandLines) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->setProcessEnvironment(environment);
        processes.back()->start(QStringLiteral(QUORRIN_SERVER_EXECUTABLE), arguments);
    }
    std::vector<ServerRun> runs;
    for (const auto &process : processes) {
        // Qt's events are handled during the wait, so the output of the other servers is read too
        // and does not fill their pipes. The 30 seconds count anew for each process, and the
        // results keep the order of the command lines.
        const bool ended = QTest::qWaitFor([&] { return process->state() == QProcess::NotRunning; }, 30000);
        runs.push_back({ended && process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1,
                        QString::fromUtf8(process->readAllStandardOutput()),
                        QString::fromUtf8(process->readAllStandardError())});
    }
    return runs;
}

ServerRun runServer(const QStringList &arguments)
{
    return runServers({arguments}).front();
}

// Another client of the records that takes the right to write and keeps it
// until it is gone: the server's writes wait meanwhile.
class HeldWrites
{
public:
    // Both branches open a transaction and leave it open, since the lock lasts no longer than
    // that. BEGIN EXCLUSIVE locks a SQLite file at once, where a plain BEGIN would wait for the
    // first statement. On PostgreSQL, an EXCLUSIVE table lock conflicts with the lock an INSERT or
    // UPDATE takes but not with that of a plain SELECT, so score_report can still be read.
    explicit HeldWrites(const TestRecords &records)
    {
        if (records.engine() == StorageEngine::Sqlite) {
            held = sqlite.open(QDir(records.filesFolder()).filePath(SqliteLeaderboardStorage::fileName()))
                && sqlite.execute("BEGIN EXCLUSIVE");
        } else {
            postgres = std::make_unique<PostgresConnection>(records.databaseUri());
            QString problem;
            held = postgres->open(&problem) && postgres->execute("BEGIN").isOk()
                && postgres->execute("LOCK TABLE score_report IN EXCLUSIVE MODE").isOk();
        }
    }
    // The pointer is set for PostgreSQL alone, so it also tells which connection holds the
    // transaction. Nothing was written in it: rolling back frees the lock and leaves the records
    // as they were.
    ~HeldWrites()
    {
        if (postgres)
            static_cast<void>(postgres->execute("ROLLBACK"));
        else
            static_cast<void>(sqlite.execute("ROLLBACK"));
    }

    // False when a step of the constructor failed. Check it before relying on the lock, or a test
    // could pass without a write ever having waited.
    bool isHeld() const { return held; }

private:
    SqliteConnection sqlite;
    std::unique_ptr<PostgresConnection> postgres;
    bool held = false;
};

TEST(ServerCommandLine, HelpVersionAndWrongOptions)
{
    // Gives the hide case, which gets as far as opening records, an empty folder of its own.
    QTemporaryDir data;
    const struct
    {
        QStringList arguments;
        // The cases expect 2 for a command line the server cannot accept, and 1 for one it accepts
        // but cannot carry out, such as hiding an unknown player.
        int exitCode;
        QString out; // what stdout begins with
        QString err; // what stderr begins with
    } cases[] = {
        {{"--help"}, 0, QStringLiteral("usage: quorrin-server"), {}},
        {{"--version"}, 0, QStringLiteral("quorrin-server %1\n").arg(QLatin1String(QUORRIN_VERSION)), {}},
        {{"--frobnicate", "1"}, 2, {}, QStringLiteral("quorrin-server: unknown option \"--frobnicate\"\nusage:")},
        {{"--listen", "localhost"}, 2, {}, QStringLiteral("quorrin-server: --listen cannot be \"localhost\"")},
        {{"--listen", "127.0.0.1:70000"}, 2, {}, QStringLiteral("quorrin-server: --listen cannot be")},
        {{"--rate-per-player", "-3"}, 2, {}, QStringLiteral("quorrin-server: --rate-per-player cannot be")},
        {{"--workers", "0"}, 2, {}, QStringLiteral("quorrin-server: --workers cannot be \"0\"")},
        {{"--workers", "65"}, 2, {}, QStringLiteral("quorrin-server: --workers cannot be \"65\"")},
        {{"--data"}, 2, {}, QStringLiteral("quorrin-server: --data needs a value")},
        {{"hide"}, 2, {}, QStringLiteral("quorrin-server: hide takes one player's name")},
        {{"serve"}, 2, {}, QStringLiteral("quorrin-server: unknown command \"serve\"")},
        {{"--data", data.path(), "hide", "Nobody"}, 1, {}, QStringLiteral("quorrin-server: No player is named \"Nobody\".")},
        {{"--database", "mysql://ann@db/quorrin"}, 2, {}, QStringLiteral("quorrin-server: --database takes a postgresql:// connection URI")},
        {{"--database", "postgresql://ann@db/quorrin?frobnicate=1"}, 2, {}, QStringLiteral("quorrin-server: --database takes a postgresql:// connection URI")},
        // Nothing listens in a folder that is not there: refused at once.
        {{"--database", "postgresql://ann:Secret-Word@/quorrin?host=/nonexistent/folder"}, 1, {},
         QStringLiteral("quorrin-server: cannot use the PostgreSQL database: ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(QLatin1Char(' '))));
        const ServerRun run = runServer(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // An empty expectation differs between the two streams: stdout must then be empty too,
        // while stderr goes unchecked. A wrong option must therefore print its usage on stderr and
        // leave stdout bare. The stderr text may stand anywhere, so lines logged ahead of it do no
        // harm.
        EXPECT_TRUE(c.out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(c.out)) << qPrintable(run.out);
        EXPECT_TRUE(c.err.isEmpty() || run.err.contains(c.err)) << qPrintable(run.err);
        // A password in the URI is never repeated.
        EXPECT_FALSE(run.err.contains(QLatin1String("Secret-Word"))) << qPrintable(run.err);
    }
    const QString usage = runServer({QStringLiteral("--help")}).out;
    for (const char *shown : {"--listen", "--data", "--database", "PGHOST", "hide", "unhide", "--rate-per-address", "--request-timeout", "--workers", "8477"})
        EXPECT_TRUE(usage.contains(QLatin1String(shown))) << shown;
}

// Servers opening the same records at once, on each engine.
class ServerStart : public OnEveryEngine
{
};
QUORRIN_ON_EVERY_ENGINE(ServerStart);

// Opens one keep-alive connection per worker, stops the report on the first with a lock in the
// database, and reads a board on the other three. If two connections shared a worker, a read could
// be stuck behind the report.
TEST_P(ServerStart, ARequestWaitingOnTheDatabaseHoldsUpNoConnectionOfAnotherWorker)
{
    // However the kernel wakes the workers, each of as many connections as
    // there are workers is served by a worker of its own.
    constexpr int workers = 4;
    RunningServer server(records, RunningServer::unlimitedRates() << QStringLiteral("--workers") << QString::number(workers));
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    const TestPlayer ann = server.newPlayer(QStringLiteral("Ann"));
    // The server sees the connections of the start and of the sign-in end.
    QTest::qWait(200);
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (int i = 0; i < workers; ++i) {
        connections.push_back(std::make_unique<RawConnection>(server.port));
        ASSERT_TRUE(connections.back()->isOpen());
        connections.back()->send("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        // Waiting for the answer proves that a worker has taken this connection before the next
        // one is opened.
        ASSERT_TRUE(connections.back()->answerUntil("}").startsWith("HTTP/1.1 200"));
    }

    // Taken after the sign-in, which has to write to the records itself. The optional lets the
    // test drop the lock midway, and in_place builds the object where it stays, as HeldWrites can
    // be neither copied nor moved.
    std::optional<HeldWrites> held(std::in_place, records);
    ASSERT_TRUE(held->isHeld());
    RawConnection &waiting = *connections.front();
    const QByteArray body = R"({"leaderboardId": "b", "value": 42})";
    waiting.send("POST /scores HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + ann.token
                 + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    for (int i = 1; i < workers; ++i) {
        connections[std::size_t(i)]->send("GET /boards/b HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        // Two answers are expected because the text still holds the earlier one to /health; a
        // count of 1 would mean that the board was not served while the lock was held.
        EXPECT_EQ(connections[std::size_t(i)]->answerUntil("\"lines\"").count("HTTP/1.1 200"), 2) << i;
    }
    // All of them answered while the report still waited.
    EXPECT_FALSE(waiting.answerUntil("").contains("challengesMet"));
    // Destroying the object rolls its transaction back, and the waiting report can go on. Its
    // connection then shows two answers as well, /health and the report.
    held.reset();
    const QByteArray answers = waiting.answerUntil("challengesMet");
    EXPECT_EQ(answers.count("HTTP/1.1 200"), 2) << answers.constData();
}

// Six servers race to open the same new records. The hide command suits this because it has to
// open them and then ends by itself, with exit code 1 for the unknown player, so a failure to open
// shows up as a different message.
TEST_P(ServerStart, ServersStartingAtOnceOnNewRecordsBringThemUpToDateOnce)
{
    // Each opens the records, as a server does, and finds nobody to hide.
    const std::vector<ServerRun> runs =
        runServers(std::vector<QStringList>(6, records.serverOptions() << QStringLiteral("hide") << QStringLiteral("Nobody")));
    int applied = 0;
    for (const ServerRun &run : runs) {
        EXPECT_EQ(run.exitCode, 1) << qPrintable(run.err);
        EXPECT_TRUE(run.err.contains(QLatin1String("No player is named \"Nobody\""))) << qPrintable(run.err);
        // Summed over the six logs, as any of the servers may win the race. A total of 1 means
        // that one applied the migration and the other five found it done.
        applied += int(run.err.count(QLatin1String("Applied schema migration 1")));
    }
    EXPECT_EQ(applied, 1);
}

// A server stopped, gently or not, and started again on the same records,
// on each engine, serving on one worker thread and on several.
class ServerLifecycle : public OnEveryEngineAndWorkers
{
};
QUORRIN_ON_EVERY_ENGINE_AND_WORKERS(ServerLifecycle);

TEST_P(ServerLifecycle, ReportsAcknowledgedBeforeAKillAreAllThereAfterARestart)
{
    // Reports arrive side by side, several connections at once, and the
    // kill comes while the last of them are under way: each report answered
    // 200 is kept, whichever worker took it.
    constexpr int rounds = 6;
    // Reports are numbered round * sideBySide + i, from 1 to 30, and the number serves as both
    // board and value: round 2 with i = 3 reports 13 to board13. The first five rounds give at
    // least 25 acknowledged reports, and 26 to 30 are under way at the kill.
    constexpr int sideBySide = 5;
    // Declared outside the block because the player's token and the acknowledged numbers must
    // outlive the first server.
    TestPlayer ann;
    std::vector<int> acknowledged;
    {
        RunningServer server(records, serving());
        ASSERT_TRUE(server.started()) << qPrintable(server.log());
        ann = server.newPlayer(QStringLiteral("Ann"));
        for (int round = 0; round < rounds; ++round) {
            std::vector<std::unique_ptr<RawConnection>> reporting;
            for (int i = 1; i <= sideBySide; ++i) {
                reporting.push_back(std::make_unique<RawConnection>(server.port));
                ASSERT_TRUE(reporting.back()->isOpen());
                const QByteArray body = QByteArray(R"({"leaderboardId": "board)") + QByteArray::number(round * sideBySide + i)
                                      + R"(", "value": )" + QByteArray::number(round * sideBySide + i) + '}';
                reporting.back()->send("POST /scores HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + ann.token
                                       + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            }
            // The last five reports are sent but none of their answers read yet. SIGKILL cannot be
            // caught, so the server has no chance to save anything on its way out. Answers it had
            // already sent can still be read from the sockets below.
            if (round == rounds - 1) {
                ::kill(pid_t(server.processId()), SIGKILL);
                EXPECT_TRUE(server.finished());
            }
            for (int i = 1; i <= sideBySide; ++i) {
                // A report without a 200 is left out rather than expected to be missing: the kill
                // may have come after it was saved but before its answer went out.
                if (reporting[std::size_t(i - 1)]->answerUntil("}").startsWith("HTTP/1.1 200"))
                    acknowledged.push_back(round * sideBySide + i);
            }
        }
    }
    // Every round before the kill was answered in full.
    EXPECT_GE(acknowledged.size(), std::size_t((rounds - 1) * sideBySide));
    RunningServer restarted(records, serving());
    ASSERT_TRUE(restarted.started()) << qPrintable(restarted.log());
    for (const int board : acknowledged) {
        const ServerReply reply = restarted.send("GET", QStringLiteral("/boards/board%1").arg(board));
        // A missing board or line reads as 0 here, and since the numbers start at 1, it cannot
        // pass for a kept report.
        EXPECT_EQ(reply.json.value(QStringLiteral("lines"))[0][QStringLiteral("value")].toInteger(), board) << board;
    }
    // The token issued before the kill still signs Ann in.
    EXPECT_EQ(restarted.send("GET", QStringLiteral("/achievements"), QByteArray(), ann.token).status, 200);
}

// Each player reports through the server that did not sign them in, so a token or player kept in
// one process's memory would fail the first report. Both servers must then list Bo's 20 above
// Ann's 10.
TEST_P(ServerLifecycle, TwoServersOnOneDatabaseServeTheSameBoards)
{
    RunningServer first(records, serving(RunningServer::unlimitedRates()));
    RunningServer second(records, serving(RunningServer::unlimitedRates()));
    ASSERT_TRUE(first.started()) << qPrintable(first.log());
    ASSERT_TRUE(second.started()) << qPrintable(second.log());
    // Signed in at one, known at the other: nothing lives in a server.
    const TestPlayer ann = first.newPlayer(QStringLiteral("Ann"));
    const TestPlayer bo = second.newPlayer(QStringLiteral("Bo"));
    ASSERT_EQ(second.report(ann, QStringLiteral("b"), 10).status, 200);
    ASSERT_EQ(first.report(bo, QStringLiteral("b"), 20).status, 200);
    for (RunningServer *server : {&first, &second}) {
        const QJsonArray lines = server->send("GET", QStringLiteral("/boards/b")).json.value(QStringLiteral("lines")).toArray();
        // Must hold before the lines are indexed, as reading past the end of a QJsonArray is not
        // allowed.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0][QStringLiteral("displayName")].toString(), QStringLiteral("Bo"));
        EXPECT_EQ(lines[1][QStringLiteral("displayName")].toString(), QStringLiteral("Ann"));
    }
    // The name differs from Ann's in case alone and comes with another device key, at the server
    // that did not sign her in. The conflict must therefore be found in the shared records.
    EXPECT_EQ(second.signIn(QStringLiteral("ann"), RunningServer::newDeviceKey()).status, 409);
}

TEST_P(ServerLifecycle, SigtermFinishesTheRequestUnderWayThenStops)
{
    {
        RunningServer server(records, serving());
        ASSERT_TRUE(server.started()) << qPrintable(server.log());
        const TestPlayer ann = server.newPlayer(QStringLiteral("Ann"));
        const QByteArray body = R"({"leaderboardId": "b", "value": 42})";
        RawConnection underWay(server.port);
        ASSERT_TRUE(underWay.isOpen());
        // Content-Length announces all 35 bytes of the body but just 10 are sent, so the server
        // has to keep the request open until the other 25 arrive.
        underWay.send("POST /scores HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + ann.token
                      + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body.left(10));
        RawConnection idle(server.port);
        ASSERT_TRUE(idle.isOpen());
        // The server has both connections before it is asked to stop.
        ASSERT_EQ(server.send("GET", QStringLiteral("/health")).status, 200);

        ::kill(pid_t(server.processId()), SIGTERM);
        // Waiting for this line puts the steps in order: a connection tried before the port is
        // closed could still be accepted, and the check on the late one would fail by chance.
        ASSERT_TRUE(server.logs(QStringLiteral("Stopped listening"))) << qPrintable(server.log());
        EXPECT_TRUE(idle.isClosedByServer());
        RawConnection late(server.port);
        EXPECT_FALSE(late.isOpen());

        // The missing 25 bytes complete the report after the signal. It must still be answered
        // with 200, and the connection then closed, although HTTP/1.1 would otherwise keep it
        // open.
        underWay.send(body.mid(10));
        const QByteArray answer = underWay.answerUntil("}");
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.constData();
        EXPECT_TRUE(underWay.isClosedByServer());
        EXPECT_TRUE(server.endsCleanly()) << qPrintable(server.log());
        EXPECT_TRUE(server.log().contains(QLatin1String("Stopped"))) << qPrintable(server.log());
    }
    RunningServer restarted(records, serving());
    ASSERT_TRUE(restarted.started()) << qPrintable(restarted.log());
    // Shows that the late report was saved and not merely answered; a missing line would read as
    // 0.
    EXPECT_EQ(restarted.send("GET", QStringLiteral("/boards/b")).json.value(QStringLiteral("lines"))[0][QStringLiteral("value")].toInteger(), 42);
}

TEST(PostgresEnvironment, ThePgVariablesFillInWhatTheUriLeavesOut)
{
    TestRecords records(StorageEngine::Postgres);
    ASSERT_TRUE(records.isReady()) << qPrintable(records.whyNotReady());
    // The URI names no host, user or database, so libpq takes them from the PG variables.
    const QStringList hideNobody{QStringLiteral("--database"), QStringLiteral("postgresql://"), QStringLiteral("hide"),
                                 QStringLiteral("Nobody")};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Clears what the machine running the test may have set. PGPORT, for one, is part of the
    // socket's file name, and PGSERVICE could bring in settings of its own.
    for (const char *variable : {"PGHOST", "PGDATABASE", "PGUSER", "PGPORT", "PGSERVICE"})
        environment.remove(QLatin1String(variable));
    // libpq takes a host that begins with a slash as the folder of a Unix socket, which is the one
    // way into this cluster.
    environment.insert(QStringLiteral("PGHOST"), records.cluster()->folder());
    environment.insert(QStringLiteral("PGUSER"), QStringLiteral("postgres"));
    // No such database on the cluster: refused.
    environment.insert(QStringLiteral("PGDATABASE"), QStringLiteral("nothing_here"));
    const ServerRun refused = runServers({hideNobody}, environment).front();
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QLatin1String("cannot use the PostgreSQL database"))) << qPrintable(refused.err);
    // The test's own database: used.
    environment.insert(QStringLiteral("PGDATABASE"), QStringLiteral("quorrin"));
    const ServerRun used = runServers({hideNobody}, environment).front();
    // Both runs exit with 1, so the message tells them apart: this one got past the connection and
    // looked for the player. The database's name is checked as well because libpq falls back to
    // the user's name, and a database called postgres exists here too.
    EXPECT_EQ(used.exitCode, 1);
    EXPECT_TRUE(used.err.contains(QLatin1String("No player is named \"Nobody\""))) << qPrintable(used.err);
    EXPECT_TRUE(used.err.contains(QLatin1String("database quorrin"))) << qPrintable(used.err);
}

} // namespace
