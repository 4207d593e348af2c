// quorrin-server on PostgreSQL next to PostgreSQL itself, on one database:
// score reports from 32 signed-in players at once against pgbench running
// the very statements a report runs with as many clients, the p99 latency
// of a report at that load beside pgbench's, and the page around a player
// among 1,000,000 against a primary-key lookup on the same table.
//   server_bench [DATABASE_URI]    (default postgresql://, the PG* variables fill it)
// The cluster must log to a file (logging_collector) with the line prefix
// "@@%p@@ ": that is where the statements of a report are read from.
// bench/run starts such a throwaway cluster with pg_virtualenv.

#include "BenchHttp.h"
#include "CrowdedBoard.h"
#include "PgSession.h"
#include "Pgbench.h"
#include "ReportLoad.h"
#include "ReportScript.h"
#include "ServerProcess.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

using namespace std::chrono_literals;

// Also the number of players signed in, of connections in the load and of pgbench clients, so both
// sides work with the same concurrency. The printed texts spell out 32 and have to change with it.
constexpr int clients = 32;
constexpr int rounds = 3;
// The length of one side's turn in a round: three rounds give each side about 15 seconds of load.
constexpr auto phase = 5s;
// A cap that the clock normally beats: a player would need 40,000 reports a second to reach it
// within 5 seconds.
constexpr int mostReportsPerPlayer = 200000;
constexpr qint64 crowd = 1000000;
// Sampling stops at this count or after pageTime, whichever comes first, so a slow page gives
// fewer samples instead of a longer run.
constexpr int pageSamples = 400;
constexpr auto pageTime = 20s;
const QByteArray reportBoard = "benchReportsQuorrin";
const QByteArray crowdedBoard = "benchMillionQuorrin";

const char *const reportsName = "score reports at 32 clients on PostgreSQL";
const char *const latencyName = "a report's p99 latency at that load";
const char *const aroundName = "the page around a player among 1,000,000";

// Takes seconds, the unit the measured times are kept in: 0.01234 becomes "12.34 ms".
QString ms(double seconds)
{
    return QString::number(seconds * 1e3, 'f', 2) + QStringLiteral(" ms");
}

QString perSecond(double rate)
{
    return QString::number(qRound64(rate)) + QStringLiteral(" a second");
}

// One worker a core, at most one a client: a worker spends most of a
// report waiting on PostgreSQL, so the cores it leaves idle meanwhile go to
// PostgreSQL's backends and the bench's clients (measured on 15 cores,
// with connections dealt evenly: 15 gave 0.71-0.74x, 32 no more, 0.72x).
int serverWorkers()
{
    // On 8 cores this gives 8 workers, on 64 cores it gives 32.
    return std::clamp(QThread::idealThreadCount(), 1, clients);
}

void print(const QString &line)
{
    std::printf("%s\n", qUtf8Printable(line));
    // Output to a pipe or a file is buffered in blocks; flushing shows each line as soon as its
    // round or figure is done.
    std::fflush(stdout);
}

// figure | anchor | ratio | goal | MET (or MISS); true when met.
bool figure(const QString &name, const QString &value, const QString &anchorName, const QString &anchor,
            double ratio, const QString &goal, bool met)
{
    // The strings go in through one arg call, so a percent sign inside a value is not taken for a
    // placeholder. The %5 is followed by a literal x: a ratio of 0.74 prints as 0.74x.
    print(QStringLiteral("%1: %2 | %3: %4 | %5x | goal: %6 | %7")
              .arg(name, value, anchorName, anchor, QString::number(ratio, 'f', 2), goal,
                   met ? QStringLiteral("MET") : QStringLiteral("MISS")));
    return met;
}

// Returns false so that a caller can print the miss and return it in one statement. Line breaks in
// the problem become spaces, which keeps the result on one line even when the problem quotes a
// log.
bool failed(const char *name, const QString &problem)
{
    print(QStringLiteral("%1: failed (%2) | MISS").arg(QLatin1String(name), QString(problem).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return false;
}

// A new player signed in on a device of their own.
std::optional<ReportScript::Player> signIn(BenchHttp &http, const QString &name)
{
    // The device key is a fresh UUID for each call, written as 32 hex digits without braces or
    // dashes.
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("displayName"), name},
                                                      {QStringLiteral("underage"), false},
                                                      {QStringLiteral("deviceKey"),
                                                       QUuid::createUuid().toString(QUuid::Id128)}})
                                .toJson(QJsonDocument::Compact);
    const BenchHttp::Answer answer = http.exchange("POST", "/sign-in", body);
    const QJsonObject json = QJsonDocument::fromJson(answer.body).object();
    if (answer.status != 200)
        return std::nullopt;
    return ReportScript::Player{json.value(QStringLiteral("playerId")).toString().toLatin1(),
                                json.value(QStringLiteral("token")).toString().toLatin1()};
}

// Measures two figures from the same load, the rate and the p99 latency, and is true when both are
// met. An early exit prints a failure for each of the two, so neither goes missing from the
// output.
bool reportsAgainstPgbench(PgSession &database, const QStringList &serverOptions, quint16 port)
{
    QList<ReportScript::Player> players;
    {
        // Closed before the load: the server takes 32 connections from one
        // address at most.
        BenchHttp http(port, 10s);
        // Eight hex digits that tell this run's player names from those of earlier runs on the
        // same database.
        const QString run = QUuid::createUuid().toString(QUuid::Id128).left(8);
        for (int i = 0; i < clients; ++i) {
            const std::optional<ReportScript::Player> player = signIn(http, QStringLiteral("Bench %1 %2").arg(run).arg(i));
            if (!player) {
                failed(reportsName, QStringLiteral("a player could not sign in"));
                return failed(latencyName, QStringLiteral("a player could not sign in"));
            }
            players.append(*player);
        }
    }
    QString problem;
    // The capture starts its server with the options of the measured one, so the statements come
    // from the same configuration. That server is local to capture and is stopped before the
    // rounds begin.
    const std::optional<ReportScript> script = ReportScript::capture(database, serverOptions, players, reportBoard, &problem);
    // Has to live until the last round, because the directory and the script in it are removed
    // with this object and pgbench is given the script's path in each round.
    QTemporaryDir folder;
    const QString scriptPath = folder.filePath(QStringLiteral("report.sql"));
    if (!script || !script->write(scriptPath, database, &problem)) {
        failed(reportsName, problem);
        return failed(latencyName, problem);
    }
    print(QStringLiteral("A report runs %1 statements (pgbench --protocol=%2):\n%3")
              .arg(script->statementCount()).arg(script->protocol(), script->text()));

    QByteArrayList tokens;
    for (const ReportScript::Player &player : players)
        tokens.append(player.token);
    const ReportLoad load(port, tokens, reportBoard);
    const Pgbench pgbench(scriptPath, script->protocol(), script->defines());
    ReportLoad::Result served;
    Pgbench::Result anchor;
    // In turns, so that a drift in the machine's speed touches both alike.
    for (int round = 0; round < rounds; ++round) {
        const ReportLoad::Result one = load.run(phase, mostReportsPerPlayer);
        const Pgbench::Result other = pgbench.run(clients, phase);
        // Without a complete pgbench run there is nothing to compare with, so one problem ends
        // both figures, whatever earlier rounds gave.
        if (!other.problem.isEmpty()) {
            failed(reportsName, QStringLiteral("pgbench: %1").arg(other.problem));
            return failed(latencyName, QStringLiteral("pgbench: %1").arg(other.problem));
        }
        print(QStringLiteral("round %1: server %2 (p99 %3, %4 failed), pgbench %5 (p99 %6, %7 failed)")
                  .arg(round + 1)
                  .arg(perSecond(double(one.reports) / one.seconds), ms(one.latencies.percentile(99)))
                  .arg(one.failures)
                  .arg(perSecond(double(other.transactions) / other.seconds), ms(other.latencies.percentile(99)))
                  .arg(other.failures));
        served.reports += one.reports;
        served.failures += one.failures;
        if (served.firstFailure.isEmpty())
            served.firstFailure = one.firstFailure;
        // Counts and times are summed and divided once at the end, which weighs a round by its
        // length: 10,000 reports in 5 s and 6,000 in 5 s make 1,600 a second.
        served.seconds += one.seconds;
        // The samples are pooled, so the final p99 is taken over the reports of all rounds;
        // averaging the p99 of each round would give a different number.
        served.latencies.add(one.latencies);
        anchor.transactions += other.transactions;
        anchor.failures += other.failures;
        anchor.seconds += other.seconds;
        anchor.latencies.add(other.latencies);
    }
    // One failed report is enough to void both figures, as refused reports could otherwise make
    // the server look fast. Requiring a report also keeps the percentile from being taken over no
    // samples.
    if (served.failures > 0 || served.reports == 0) {
        const QString problem = QStringLiteral("%1 of the server's reports failed, the first with %2")
                                    .arg(served.failures)
                                    .arg(QString::fromUtf8(served.firstFailure));
        failed(reportsName, problem);
        return failed(latencyName, problem);
    }
    const double servedRate = double(served.reports) / served.seconds;
    const double anchorRate = double(anchor.transactions) / anchor.seconds;
    const double p99 = served.latencies.percentile(99);
    const double anchorP99 = anchor.latencies.percentile(99);
    // At 7,400 reports a second against 10,000 transactions the ratio is 0.74x, which meets the
    // goal of half the anchor's rate.
    const bool rateMet = figure(QLatin1String(reportsName), perSecond(servedRate),
                                QStringLiteral("pgbench running the same statements, 32 clients"), perSecond(anchorRate),
                                servedRate / anchorRate, QStringLiteral("at least 0.50x"), servedRate >= 0.5 * anchorRate);
    // The goal here is an absolute 20 ms; the ratio to pgbench's p99 is printed for comparison and
    // does not decide the result. It shows as 0 when the anchor is 0, which avoids a division by
    // zero.
    const bool latencyMet = figure(QLatin1String(latencyName), ms(p99), QStringLiteral("pgbench's p99"), ms(anchorP99),
                                   anchorP99 > 0 ? p99 / anchorP99 : 0, QStringLiteral("under 20.00 ms"), p99 < 0.020);
    // Both figures are computed before they are combined. Joining the two calls with && would
    // leave the latency unprinted whenever the rate missed.
    return rateMet && latencyMet;
}

// Compares the median time of a page fetched over HTTP with that of a single-row query sent
// straight to PostgreSQL. The page is checked for its length and the caller's rank before anything
// is timed, so a fast but wrong answer cannot meet the goal.
bool aroundAgainstPrimaryKey(PgSession &database, quint16 port)
{
    const CrowdedBoard board(crowdedBoard, crowd);
    QString problem;
    const auto loadStart = std::chrono::steady_clock::now();
    if (!board.write(database, &problem))
        return failed(aroundName, QStringLiteral("the board could not be written: %1").arg(problem));
    print(QStringLiteral("%1 players written in %2 s").arg(crowd).arg(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStart).count(), 0, 'f', 1));

    // The caller stands in the middle of the board.
    BenchHttp http(port, 10s);
    const std::optional<ReportScript::Player> caller =
        signIn(http, QStringLiteral("Middle %1").arg(QUuid::createUuid().toString(QUuid::Id128).left(8)));
    // Half the highest value, used both for the caller's report and for the count below, so the
    // two must stay the same number.
    const QByteArray middle = QByteArray::number(CrowdedBoard::highestValue / 2);
    if (!caller
        || http.exchange("POST", "/scores", "{\"leaderboardId\":\"" + crowdedBoard + "\",\"value\":" + middle + '}', caller->token)
                   .status != 200)
        return failed(aroundName, QStringLiteral("the caller could not report"));
    const QByteArray page = "/boards/" + crowdedBoard + "?view=around&count=10";
    // This request is not timed: it serves the checks, and the samples start after it.
    const BenchHttp::Answer first = http.exchange("GET", page, {}, caller->token);
    const QJsonArray lines = QJsonDocument::fromJson(first.body).object().value(QStringLiteral("lines")).toArray();
    if (first.status != 200 || lines.size() != 10)
        return failed(aroundName, QStringLiteral("the page around the caller is not 10 lines: %1").arg(QString::fromUtf8(first.body.left(300))));
    // The rank the page shows is the one counting the rows gives.
    const std::optional<QByteArray> above = database.value(
        "SELECT count(*) FROM board_best WHERE leaderboard_id = $1 AND period_key = 'all' AND NOT is_hidden AND value > $2",
        {crowdedBoard, middle});
    const auto callerLine = std::find_if(lines.begin(), lines.end(), [](const QJsonValue &line) {
        return line.toObject().value(QStringLiteral("isCaller")).toBool();
    });
    // The rank is one more than the number of visible rows with a strictly greater value, so rows
    // that tie with the caller do not push it down: 499,999 rows above give rank 500,000.
    if (!above || callerLine == lines.end()
        || (*callerLine).toObject().value(QStringLiteral("rank")).toInteger() != above->toLongLong() + 1)
        return failed(aroundName, QStringLiteral("the caller's rank is not the one counted: %1").arg(QString::fromUtf8(first.body.left(300))));
    print(QStringLiteral("the caller stands at rank %1").arg(above->toLongLong() + 1));

    // The fixed seed makes the lookups visit the same sequence of rows in each run with the same
    // standard library.
    std::mt19937 random(7);
    std::uniform_int_distribution<qint64> rows(1, crowd);
    std::vector<double> pages;
    std::vector<double> lookups;
    const QByteArray lookup = "SELECT value, reached_at FROM board_best WHERE leaderboard_id = $1 AND period_key = 'all'"
                              " AND player_id = $2";
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + pageTime;
    // A page and a lookup are timed in turn, so a change in the machine's speed touches both sets
    // of samples. The page is the same caller's each time, while the lookup picks a random row.
    for (int i = 0; i < pageSamples && Clock::now() < end; ++i) {
        const auto pageStart = Clock::now();
        const BenchHttp::Answer answer = http.exchange("GET", page, {}, caller->token);
        const auto pageEnd = Clock::now();
        // Drawn between the two timed spans, so that making the id counts towards neither.
        const QByteArray playerId = CrowdedBoard::playerId(rows(random));
        const auto lookupStart = Clock::now();
        const std::optional<QByteArray> found = database.value(lookup, {crowdedBoard, playerId});
        const auto lookupEnd = Clock::now();
        if (answer.status != 200 || !found)
            return failed(aroundName, QStringLiteral("a page or a lookup failed: %1").arg(database.problem()));
        pages.push_back(std::chrono::duration<double>(pageEnd - pageStart).count());
        lookups.push_back(std::chrono::duration<double>(lookupEnd - lookupStart).count());
    }
    // Takes a copy because nth_element reorders it. With 400 samples it returns the one at index
    // 200 in sorted order, the upper of the two middle ones. The samples must not be empty; the
    // loop above starts 20 seconds ahead of its end, which leaves room for a first pair.
    const auto median = [](std::vector<double> samples) {
        std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(samples.size() / 2), samples.end());
        return samples[samples.size() / 2];
    };
    const double pageMedian = median(pages);
    const double lookupMedian = median(lookups);
    // A page of 1.20 ms against a lookup of 0.20 ms gives 6.00x, which is within the goal.
    return figure(QLatin1String(aroundName), ms(pageMedian), QStringLiteral("a primary-key lookup on the same table"),
                  ms(lookupMedian), pageMedian / lookupMedian, QStringLiteral("within 10.00x"),
                  pageMedian <= 10 * lookupMedian);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString uri = app.arguments().value(1, QStringLiteral("postgresql://"));
    PgSession database;
    if (!database.isOpen()) {
        // Prints a miss for each of the three figures, so the output names them all even when
        // nothing could be measured.
        for (const char *name : {reportsName, latencyName, aroundName})
            failed(name, QStringLiteral("no PostgreSQL: %1").arg(database.problem()));
        return 1;
    }
    // These settings decide how much a commit waits for the disk, so figures from two runs compare
    // only when they agree. A setting that cannot be read shows as "?".
    print(QStringLiteral("PostgreSQL %1; fsync %2, synchronous_commit %3")
              .arg(QString::fromUtf8(database.value("SHOW server_version").value_or("?")),
                   QString::fromUtf8(database.value("SHOW fsync").value_or("?")),
                   QString::fromUtf8(database.value("SHOW synchronous_commit").value_or("?"))));
    const QStringList serverOptions{QStringLiteral("--database"), uri, QStringLiteral("--workers"),
                                    QString::number(serverWorkers())};
    ServerProcess server(serverOptions);
    if (server.port() == 0) {
        // Only the last 1000 bytes of the output are quoted, where a server that gave up has most
        // recently written.
        const QString problem = QStringLiteral("quorrin-server did not start: %1").arg(QString::fromUtf8(server.output().right(1000)));
        for (const char *name : {reportsName, latencyName, aroundName})
            failed(name, problem);
        return 1;
    }
    // Both results are stored before they are combined, so the second measurement runs even when
    // the first misses its goals. The exit code is 0 only when both are met.
    const bool reportsMet = reportsAgainstPgbench(database, serverOptions, server.port());
    const bool aroundMet = aroundAgainstPrimaryKey(database, server.port());
    return reportsMet && aroundMet ? 0 : 1;
}
