#include "RunningServer.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <deque>

namespace {

// A game's reports as a client that keeps them until the server has
// answered each: a report the server did not acknowledge stays at the head
// of the queue and is sent again.
class RetryingReporter
{
public:
    RetryingReporter(TestPlayer player, int reports)
        : player(std::move(player))
    {
        for (int i = 1; i <= reports; ++i)
            waiting.push_back(i);
    }

    // The board each report goes to: every report is seen on one of its own.
    QString boardOf(int report) const { return QStringLiteral("%1-%2").arg(player.name).arg(report); }

    // Sends the report at the head of the queue; the status it got.
    int sendNext(RunningServer &server)
    {
        const int report = waiting.front();
        const int status = server.report(player, boardOf(report), report).status;
        if (status == 200)
            waiting.pop_front();
        return status;
    }

    bool isDone() const { return waiting.empty(); }
    const TestPlayer &who() const { return player; }

private:
    TestPlayer player;
    std::deque<int> waiting;
};

// Every reporter sends one report; the statuses they got.
std::vector<int> round(RunningServer &server, std::vector<RetryingReporter> &reporters)
{
    std::vector<int> statuses;
    for (RetryingReporter &reporter : reporters) {
        if (!reporter.isDone())
            statuses.push_back(reporter.sendNext(server));
    }
    return statuses;
}

bool allDone(const std::vector<RetryingReporter> &reporters)
{
    return std::all_of(reporters.begin(), reporters.end(), [](const RetryingReporter &r) { return r.isDone(); });
}

// The server is left running while its database goes away and comes back.
TEST(PostgresOutage, TheServerAnswersUnavailableMeanwhileReconnectsAndResentReportsAllArrive)
{
    TestRecords records(StorageEngine::Postgres);
    ASSERT_TRUE(records.isReady()) << qPrintable(records.whyNotReady());
    TestPostgres &postgres = *records.cluster();
    RunningServer server(records, RunningServer::unlimitedRates());
    ASSERT_TRUE(server.started()) << qPrintable(server.log());
    constexpr int reportsEach = 40;
    std::vector<RetryingReporter> reporters;
    for (const char *name : {"Ann", "Bo", "Cy", "Di"}) {
        const TestPlayer player = server.newPlayer(QLatin1String(name));
        ASSERT_FALSE(player.token.isEmpty()) << name;
        reporters.emplace_back(player, reportsEach);
    }
    const auto expectAnswered = [](const std::vector<int> &statuses) {
        for (const int status : statuses)
            EXPECT_TRUE(status == 200 || status == 503) << status;
    };
    for (int i = 0; i < 5; ++i)
        expectAnswered(round(server, reporters));

    // Stopped while the reports go on: the sessions it has are ended.
    postgres.beginStop();
    while (postgres.isBusy())
        expectAnswered(round(server, reporters));
    ASSERT_TRUE(postgres.finish()) << qPrintable(postgres.problem());

    // Nothing can be recorded now, and the server says so at once.
    for (int i = 0; i < 3; ++i) {
        for (const int status : round(server, reporters))
            EXPECT_EQ(status, 503);
    }
    const ServerReply unavailable = server.report(reporters.front().who(), QStringLiteral("b"), 1);
    EXPECT_EQ(unavailable.status, 503);
    EXPECT_EQ(unavailable.json.value(QStringLiteral("error")).toString(), QStringLiteral("unavailable"));
    EXPECT_EQ(server.send("GET", QStringLiteral("/health")).status, 503);

    postgres.beginStart();
    while (postgres.isBusy())
        expectAnswered(round(server, reporters));
    ASSERT_TRUE(postgres.finish()) << qPrintable(postgres.problem());
    // The same server, never restarted, connects again by itself; the
    // clients deliver what they kept.
    for (int rounds = 0; rounds < 100 * reportsEach && !allDone(reporters); ++rounds)
        expectAnswered(round(server, reporters));
    EXPECT_TRUE(allDone(reporters));
    EXPECT_TRUE(server.isRunning());
    EXPECT_EQ(server.send("GET", QStringLiteral("/health")).status, 200);
    EXPECT_TRUE(server.logs(QStringLiteral("Lost the connection"))) << qPrintable(server.log());
    EXPECT_TRUE(server.logs(QStringLiteral("Connected again"))) << qPrintable(server.log());

    for (const RetryingReporter &reporter : reporters) {
        for (int report = 1; report <= reportsEach; ++report) {
            const QJsonArray lines = server.send("GET", QStringLiteral("/boards/") + reporter.boardOf(report))
                                         .json.value(QStringLiteral("lines"))
                                         .toArray();
            ASSERT_EQ(lines.size(), 1) << qPrintable(reporter.boardOf(report));
            EXPECT_EQ(lines[0][QStringLiteral("displayName")].toString(), reporter.who().name);
            EXPECT_EQ(lines[0][QStringLiteral("value")].toInteger(), report);
        }
    }
}

} // namespace
