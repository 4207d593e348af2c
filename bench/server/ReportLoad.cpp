/*
 * Sends score reports with one thread and one connection per token, then merges what the threads
 * counted. The threads connect and wait on a latch, so that the calling thread can set one start
 * time for them all. Each thread writes to a slot of its own, which is read after the join, and a
 * shared atomic keeps the time at which the last thread finished.
 */
#include "ReportLoad.h"

#include "BenchHttp.h"

#include <atomic>
#include <latch>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct PlayerRun
{
    qint64 reports = 0;
    qint64 failures = 0;
    QByteArray firstFailure;
    Latencies latencies;
};

} // namespace

ReportLoad::ReportLoad(quint16 port, QByteArrayList tokens, QByteArray leaderboardId)
    : port(port)
    , tokens(std::move(tokens))
    , leaderboardId(std::move(leaderboardId))
{
}

ReportLoad::Result ReportLoad::run(std::chrono::milliseconds duration, int mostReportsPerPlayer) const
{
    std::vector<PlayerRun> runs(std::size_t(tokens.size()));
    std::vector<std::thread> threads;
    // Every connection is open before the clock starts, as pgbench's are.
    std::latch connected(tokens.size());
    std::latch go(1);
    Clock::time_point start;
    std::atomic<Clock::rep> lastEnd{0};
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        threads.emplace_back([&, i] {
            PlayerRun &run = runs[std::size_t(i)];
            BenchHttp http(port, std::chrono::seconds(10));
            std::mt19937 random{unsigned(i)};
            std::uniform_int_distribution<qint64> values(0, 2147483647);
            connected.count_down();
            go.wait();
            const Clock::time_point end = start + duration;
            // The clock is checked before a report is sent, so one sent just before the end is
            // still waited for and counted.
            for (int n = 0; n < mostReportsPerPlayer && Clock::now() < end; ++n) {
                const QByteArray body = "{\"leaderboardId\":\"" + leaderboardId
                    + "\",\"value\":" + QByteArray::number(values(random)) + '}';
                const Clock::time_point sent = Clock::now();
                const BenchHttp::Answer answer = http.exchange("POST", "/scores", body, tokens[i]);
                const Clock::time_point answered = Clock::now();
                if (answer.status == 200) {
                    ++run.reports;
                    run.latencies.add(std::chrono::duration<double>(answered - sent).count());
                } else if (++run.failures == 1) {
                    run.firstFailure = QByteArray::number(answer.status) + ' ' + answer.body.left(200);
                }
            }
            const Clock::rep finished = (Clock::now() - start).count();
            Clock::rep seen = lastEnd.load();
            // Keeps the largest finish time: with 5.01 s stored, a thread done at 5.03 s replaces
            // it and one done at 4.99 s does not. A failed exchange reloads seen, so the
            // comparison is made afresh.
            while (seen < finished && !lastEnd.compare_exchange_weak(seen, finished)) {
            }
        });
    }
    connected.wait();
    // Set before the latch opens: a thread past go.wait() then reads start without a lock. The
    // other way round, threads could work out their end from an unset start.
    start = Clock::now();
    go.count_down();
    for (std::thread &thread : threads)
        thread.join();

    Result result;
    result.seconds = std::chrono::duration<double>(Clock::duration(lastEnd.load())).count();
    for (const PlayerRun &run : runs) {
        result.reports += run.reports;
        result.failures += run.failures;
        if (result.firstFailure.isEmpty())
            result.firstFailure = run.firstFailure;
        result.latencies.add(run.latencies);
    }
    return result;
}
