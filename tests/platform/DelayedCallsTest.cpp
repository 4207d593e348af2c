/*
 * Named calls are queued with a delay in milliseconds and run from the event loop, so each test
 * has to turn the loop before it can see a result. The tests cover running, cancelling by name and
 * the owner's death.
 */
#include "DelayedCalls.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(DelayedCalls, RunsOnTheMainLoopAfterTheDelay)
{
    QObject owner;
    // Never deleted here, because the owner deletes it as its child.
    auto *calls = new DelayedCalls(&owner);
    QStringList ran;
    calls->perform(QStringLiteral("layout"), 10, [&] { ran.append(QStringLiteral("layout")); });
    EXPECT_TRUE(ran.isEmpty()) << "nothing runs before the loop turns";
    EXPECT_TRUE(calls->isPending(QStringLiteral("layout")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ran.isEmpty(); }, 2000));
    EXPECT_FALSE(calls->isPending(QStringLiteral("layout")));
}

TEST(DelayedCalls, CancelRemovesEveryPendingCallOfThatNameOnly)
{
    QObject owner;
    auto *calls = new DelayedCalls(&owner);
    QStringList ran;
    calls->perform(QStringLiteral("nudge"), 10, [&] { ran.append(QStringLiteral("nudge")); });
    calls->perform(QStringLiteral("nudge"), 10, [&] { ran.append(QStringLiteral("nudge")); });
    // Due after the nudges, so once it has run their time has passed as well.
    calls->perform(QStringLiteral("layout"), 20, [&] { ran.append(QStringLiteral("layout")); });
    calls->cancel(QStringLiteral("nudge"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ran.isEmpty(); }, 2000));
    // Gives a nudge that outlived the cancel time to show up in the list.
    QTest::qWait(30);
    EXPECT_EQ(ran, QStringList{QStringLiteral("layout")});
}

TEST(DelayedCalls, PendingCallsDieWithTheirOwner)
{
    bool ran = false;
    {
        // Destroyed at the end of this block, before the loop has turned and the call could run.
        QObject owner;
        (new DelayedCalls(&owner))->perform(QStringLiteral("x"), 1, [&] { ran = true; });
    }
    // A later call that does run shows the loop got past the dead one's time,
    // however slowly this machine turns it.
    QObject witness;
    bool later = false;
    (new DelayedCalls(&witness))->perform(QStringLiteral("y"), 5, [&] { later = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return later; }, 5000));
    EXPECT_FALSE(ran);
}

} // namespace
