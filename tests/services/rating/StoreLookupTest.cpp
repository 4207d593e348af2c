/*
 * Runs StoreLookup against a local HTTP server and records what it hands back. Each callback
 * appends to a journal and notes whether it ran on the main thread, so a test can compare the
 * sequence of results in one step. The tests cover success, a missing address, a second start, and
 * destruction while the server is silent or a hand-back is waiting. Waiting with qWaitFor matters,
 * since it runs the event loop through which hand-backs arrive.
 */
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "StoreLookup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The bundle id equals the one in request(), so the trackId is accepted and handed back.
const QByteArray found = R"({"resultCount":1,"results":[{"bundleId":"com.quorrin.Quorrin","trackId":987654321}]})";

class StoreLookupTest : public ::testing::Test
{
protected:
    StoreLookup::Request request() const
    {
        StoreLookup::Request request;
        request.url = QUrl(QStringLiteral("http://%1/us/lookup?bundleId=com.quorrin.Quorrin").arg(server.hostAndPort()));
        request.applicationBundleID = QStringLiteral("com.quorrin.Quorrin");
        return request;
    }
    void handedBack(const QString &what)
    {
        journal.append(what);
        // Combined with the earlier value, so one call on another thread leaves it false for the
        // rest of the test.
        onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
    }

    LocalHttpServer server;
    QStringList journal;
    bool onMainThread = true;
    // The callbacks use the journal through this. As the last member the lookup is destroyed
    // first, while the journal and the server still exist. The pointer lets a test destroy it
    // earlier.
    std::unique_ptr<StoreLookup> lookup = std::make_unique<StoreLookup>(StoreLookup::HandBacks{
        [this](quint64 id) { handedBack(QStringLiteral("id %1").arg(id)); },
        [this](const ZolvaneError &error) { handedBack(error.description); },
        [this] { handedBack(QStringLiteral("succeeded")); }});
};

TEST_F(StoreLookupTest, WhatItLearnsReachesTheMainThreadInOrder)
{
    server.setReply({200, found});
    lookup->start(request());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lookup->isRunning(); }, 10000));
    EXPECT_EQ(journal, (QStringList{QStringLiteral("id 987654321"), QStringLiteral("succeeded")}));
    EXPECT_TRUE(onMainThread);
}

// A second start while the server keeps the first waiting asks nothing more;
// destroying the lookup aborts the request instead of waiting for it.
TEST_F(StoreLookupTest, OneAtATimeAndQuittingNeverWaitsForTheServer)
{
    server.setReply({0, {}, LocalHttpServer::Behaviour::NeverAnswer});
    lookup->start(request());
    // The first request must have reached the server before the second start, or the count checked
    // below would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));
    lookup->start(request());
    EXPECT_TRUE(lookup->isRunning());

    lookup.reset();

    // The server sees its client disconnect though it never answered, which shows the request was
    // aborted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientsGone() == 1; }, 5000));
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(journal.isEmpty());
}

// The answer is in and the lookup waits for its hand-back while the main
// thread is busy quitting: the hand-back is dropped, and nobody deadlocks.
TEST_F(StoreLookupTest, QuittingWhileAHandBackWaitsDropsIt)
{
    server.setReply({200, found});
    lookup->start(request());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.answered() == 1; }, 5000));
    QElapsedTimer bound;
    bound.start();
    // Sleeps instead of running the event loop, which would deliver the hand-back and end the very
    // state being waited for. The bound keeps a failure from hanging.
    while (!lookup->isWaitingForMainThread() && bound.elapsed() < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(lookup->isWaitingForMainThread());

    lookup.reset();
    // Gives a call still queued for the main thread its chance to run; the journal must stay empty
    // even so.
    QCoreApplication::processEvents();

    EXPECT_TRUE(journal.isEmpty());
}

TEST_F(StoreLookupTest, WithoutAnAddressItFailsWithoutAsking)
{
    StoreLookup::Request nowhere = request();
    nowhere.url = QUrl();
    lookup->start(nowhere);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lookup->isRunning(); }, 5000));
    // The error is the only entry: no id and no success follow it.
    EXPECT_EQ(journal, QStringList{QStringLiteral("The store's lookup service has no address")});
}

// The store's answer is text from outside: what of it reaches the log shows
// its control characters, and the lookup's address shows no password.
TEST_F(StoreLookupTest, TheStoresAnswerIsLoggedEscaped)
{
    LogCapture log;
    server.setReply({200, R"({"results":[{"bundleId":"com.other\nquorrin.rating: forged\u001b[2J","trackId":1}]})"});
    StoreLookup::Request verbose = request();
    verbose.verboseLogging = true;
    // Verbose logging writes the address, and the captured lines must not contain this password.
    verbose.url.setUserInfo(QStringLiteral("buyer:s3cret-word"));
    lookup->start(verbose);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lookup->isRunning(); }, 10000));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("(com.other\\nquorrin.rating: forged\\x1b[2J)")));
    EXPECT_TRUE(LogCapture::contains(QStringLiteral("is checking http://%1/us/lookup").arg(server.hostAndPort())));
    for (const QString &line : std::as_const(LogCapture::lines())) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\x1b') || line.contains(QLatin1String("s3cret")));
    }
}

} // namespace
