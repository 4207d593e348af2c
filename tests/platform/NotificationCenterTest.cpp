#include "NotificationCenter.h"

#include <memory>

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
