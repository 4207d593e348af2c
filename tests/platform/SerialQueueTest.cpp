#include "LocalHttpServer.h"
#include "SerialQueue.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

using namespace std::chrono_literals;

// Work submitted from the main thread; what it records is read back there
// once the queue says so through a hand-back.
class SerialQueueTest : public ::testing::Test
{
protected:
    std::unique_ptr<SerialQueue> owned = std::make_unique<SerialQueue>(QStringLiteral("My Queue"));
    // The work's view of its queue, still there while the queue is destroyed.
    SerialQueue *queue = owned.get();
};

TEST_F(SerialQueueTest, RunsItemsOneAtATimeInOrderOnItsOwnThread)
{
    QStringList order;
    QList<QThread *> threads;
    std::atomic_int running = 0;
    bool overlapped = false;
    for (int item = 1; item <= 5; ++item) {
        queue->async([&, item] {
            overlapped = overlapped || ++running > 1;
            QThread::msleep(5);
            order.append(QString::number(item));
            threads.append(QThread::currentThread());
            --running;
        });
    }
    bool done = false;
    queue->async([&] { queue->handBack([&] { done = true; }); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));

    EXPECT_EQ(queue->label(), QStringLiteral("My Queue"));
    EXPECT_EQ(order, (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(threads.count(threads.value(0)), 5);
    EXPECT_NE(threads.value(0), qApp->thread());
    EXPECT_EQ(threads.value(0)->objectName(), QStringLiteral("My Queue"));
}

TEST_F(SerialQueueTest, HandBacksRunOnTheMainThreadAndTheWaitingOneWaits)
{
    QThread *queuedRanOn = nullptr;
    QThread *waitingRanOn = nullptr;
    bool ranBeforeItReturned = false;
    bool result = false;
    std::atomic_bool finished = false;
    queue->async([&] {
        queue->handBack([&] { queuedRanOn = QThread::currentThread(); });
        result = queue->handBackAndWait([&] { waitingRanOn = QThread::currentThread(); });
        // Only a hand-back that has run could have written this.
        ranBeforeItReturned = waitingRanOn != nullptr;
        finished = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.load(); }, 10000));

    EXPECT_EQ(queuedRanOn, qApp->thread());
    EXPECT_EQ(waitingRanOn, qApp->thread());
    EXPECT_TRUE(result);
    EXPECT_TRUE(ranBeforeItReturned);
}

// The main thread is quitting and never gets to the hand-back: destroying
// the queue releases the waiting work, drops the hand-back and the work not
// yet started.
TEST_F(SerialQueueTest, DestructionReleasesAWaitingHandBack)
{
    std::atomic_bool handedBack = false;
    std::atomic_int result = -1;
    std::atomic_bool laterItemRan = false;
    queue->async([&] { result = queue->handBackAndWait([&] { handedBack = true; }) ? 1 : 0; });
    queue->async([&] { laterItemRan = true; });
    while (!queue->isWaitingForMainThread())
        QThread::msleep(1);

    owned.reset();
    QCoreApplication::processEvents();

    EXPECT_EQ(result, 0);
    EXPECT_FALSE(handedBack);
    EXPECT_FALSE(laterItemRan);
}

// A server that never answers holds a fetch with a long timeout: destroying
// the queue aborts it instead of waiting for the server.
TEST_F(SerialQueueTest, DestructionAbortsAHungFetch)
{
    LocalHttpServer server;
    server.setReply({0, {}, LocalHttpServer::Behaviour::NeverAnswer});
    std::atomic<HttpGet::Failure> failure = HttpGet::Failure::None;
    std::atomic_bool cancelledSeen = false;
    const QUrl url(QStringLiteral("http://%1/hangs").arg(server.hostAndPort()));
    queue->async([&] {
        HttpGet get(url, 1h, 1024);
        failure = queue->fetch(get).failure;
        cancelledSeen = queue->isCancelled();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));

    owned.reset();

    EXPECT_EQ(failure, HttpGet::Failure::Aborted);
    EXPECT_TRUE(cancelledSeen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientsGone() == 1; }, 5000));
}

} // namespace
