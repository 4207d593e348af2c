#include "NotificationCenter.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(NotificationCenter, DeliversByNameToEveryObserverUntilItIsDestroyed)
{
    NotificationCenter center;
    QObject poster;
    auto first = std::make_unique<QObject>();
    QObject second;
    int firstCalls = 0;
    QList<QObject *> posters;
    center.addObserver(first.get(), QStringLiteral("NotificationForUpdateMoney"), [&](const Notification &) { ++firstCalls; });
    center.addObserver(&second, QStringLiteral("NotificationForUpdateMoney"),
                       [&](const Notification &n) { posters.append(n.object); });

    center.post(QStringLiteral("NotificationForUpdateMoney"), &poster);
    center.post(QStringLiteral("SomethingElse"), &poster);
    first.reset();
    center.post(QStringLiteral("NotificationForUpdateMoney"));

    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(posters, (QList<QObject *>{&poster, nullptr}));
}

TEST(NotificationCenter, ObjectFilterAndRemoval)
{
    NotificationCenter center;
    QObject observer, mine, other;
    int calls = 0;
    center.addObserver(&observer, QStringLiteral("changed"), [&](const Notification &) { ++calls; }, &mine);

    center.post(QStringLiteral("changed"), &other);
    center.post(QStringLiteral("changed"), &mine);
    center.removeObserver(&observer);
    center.post(QStringLiteral("changed"), &mine);

    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, AHandlerMayDestroyAnotherObserver)
{
    NotificationCenter center;
    QObject killer;
    auto victim = std::make_unique<QObject>();
    int victimCalls = 0;
    center.addObserver(&killer, QStringLiteral("n"), [&](const Notification &) { victim.reset(); });
    center.addObserver(victim.get(), QStringLiteral("n"), [&](const Notification &) { ++victimCalls; });

    center.post(QStringLiteral("n"));

    EXPECT_EQ(victimCalls, 0);
}

} // namespace

// A post from a worker thread reaches its observers on the main thread, and
// only once the main thread's event loop gets to it.
TEST(NotificationCenter, APostFromAnotherThreadIsDeliveredOnTheMainThread)
{
    NotificationCenter center;
    QObject observer, poster;
    QList<QThread *> threads;
    QList<QObject *> posters;
    center.addObserver(&observer, QStringLiteral("NotificationForUpdateMoney"), [&](const Notification &n) {
        threads.append(QThread::currentThread());
        posters.append(n.object);
    });

    std::thread worker([&] { center.post(QStringLiteral("NotificationForUpdateMoney"), &poster); });
    worker.join();
    EXPECT_TRUE(threads.isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !threads.isEmpty(); }, 5000));
    EXPECT_EQ(threads, QList<QThread *>{qApp->thread()});
    EXPECT_EQ(posters, QList<QObject *>{&poster});
}
