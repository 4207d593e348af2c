/*
 * Checks how AnswerRecorder matches typed answers and how a right one becomes two coins, one point
 * and a progress flag in the settings store. A recorder is built for one pack and one story, and
 * recordAnswer takes the number of the blank; the three together name the flag. Where durability
 * matters, a further SettingsStore is opened on the same file, so that the check reads what was
 * committed and not what the first store may hold in memory.
 */
#include "AnswerRecorder.h"
#include "CoinBalance.h"
#include "QStringPrinter.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "SqliteConnection.h"
#include "TempProfile.h"

#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(AnswerRecorder, MatchesIgnoringCaseButNotSpaces)
{
    const struct
    {
        const char *typed;
        bool correct;
    } cases[] = {{"cat", true}, {"Cat", true}, {"CAT", true}, {"ca", false}, {"cat ", false}, {" cat", false},
                 {"cats", false}, {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(AnswerRecorder::isCorrect(QStringLiteral("cat"), QString::fromUtf8(c.typed)), c.correct) << c.typed;
}

TEST(AnswerRecorder, AnAnswerIsPaidAndMarkedInOneDurableCommit)
{
    TempProfile profile;
    const QString path = profile.file(QStringLiteral("settings.sqlite"));
    SettingsStore store(path);
    CoinBalance coins(store);
    store.setInteger(SettingsKeys::userMoney, 80);
    store.setInteger(SettingsKeys::userScore, 7);
    store.synchronize();

    AnswerRecorder recorder(store, coins, 2, 3);
    // Looks ahead without writing: it gives 7 + 1 = 8 here, and the stored score is still 8, not
    // 9, once the answer has been recorded.
    EXPECT_EQ(recorder.scoreAfterAnswer(), 8);
    recorder.recordAnswer(4);

    // Another game opening the same file sees every part of it.
    SettingsStore other(path);
    // The fee is two coins, so 80 becomes 82. The flag checked below is built from pack 2, story 3
    // and blank 4.
    EXPECT_EQ(other.integerForKey(SettingsKeys::userMoney), 82);
    EXPECT_EQ(other.integerForKey(SettingsKeys::userScore), 8);
    EXPECT_TRUE(other.boolForKey(QStringLiteral("gameProgressionPack2Story3Label4")));
}

TEST(AnswerRecorder, StoriesCountUpAndAPackCompletesOnce)
{
    TempProfile profile;
    SettingsStore store(profile.file(QStringLiteral("settings.sqlite")));
    CoinBalance coins(store);
    store.setInteger(SettingsKeys::userAchievement, 4);
    AnswerRecorder recorder(store, coins, 3, 0);

    EXPECT_EQ(recorder.recordStoryCompleted(), 5);
    // The result tells whether this call completed the pack: true the first time, false once the
    // flag is already set.
    EXPECT_TRUE(recorder.markPackComplete());
    EXPECT_FALSE(recorder.markPackComplete());
    EXPECT_TRUE(store.boolForKey(QStringLiteral("Pack3isComplete")));
}

// Two games on one profile answer while a third process holds the write
// lock, so both answers wait to be committed: each blank is paid once, and
// neither game's answer is lost.
TEST(AnswerRecorder, TwoGamesOnOneProfilePayEachBlankOnce)
{
    const struct
    {
        const char *name;
        long firstBlank;
        long secondBlank;
        // Money starts at 80 and the score at nothing. One shared blank pays once, giving 82 and
        // 1; two different blanks pay twice, giving 84 and 2.
        qint32 money;
        qint32 score;
    } cases[] = {{"the same blank", 1, 1, 82, 1}, {"different blanks", 1, 2, 84, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempProfile profile;
        const QString path = profile.file(QStringLiteral("settings.sqlite"));
        SettingsStore firstStore(path);
        SettingsStore secondStore(path);
        CoinBalance firstCoins(firstStore);
        CoinBalance secondCoins(secondStore);
        firstStore.setInteger(SettingsKeys::userMoney, 80);
        ASSERT_TRUE(firstStore.synchronize());
        // Reads the 80 through the second store before the race, so both games start from the same
        // balance. A game that then wrote its own sum over the other's would leave 82 where 84 is
        // due.
        ASSERT_EQ(secondStore.integerForKey(SettingsKeys::userMoney), 80);

        SqliteConnection lock;
        ASSERT_TRUE(lock.open(path));
        // IMMEDIATE takes SQLite's write lock at once; a plain BEGIN would not take it until the
        // first write, and the threads would not have to wait.
        ASSERT_TRUE(lock.execute("BEGIN IMMEDIATE"));
        std::thread first([&] { AnswerRecorder(firstStore, firstCoins, 1, 0).recordAnswer(c.firstBlank); });
        std::thread second([&] { AnswerRecorder(secondStore, secondCoins, 1, 0).recordAnswer(c.secondBlank); });
        // Gives both threads time to reach the held lock before it is released.
        QThread::msleep(300);
        ASSERT_TRUE(lock.execute("COMMIT"));
        // The threads use the stores and balances by reference, so both must finish before the
        // results are read.
        first.join();
        second.join();

        SettingsStore after(path);
        EXPECT_EQ(after.integerForKey(SettingsKeys::userMoney), c.money);
        EXPECT_EQ(after.integerForKey(SettingsKeys::userScore), c.score);
        EXPECT_TRUE(after.boolForKey(SettingsKeys::progressKey(1, 0, c.firstBlank)));
        EXPECT_TRUE(after.boolForKey(SettingsKeys::progressKey(1, 0, c.secondBlank)));
        EXPECT_EQ(firstCoins.balance(), c.money) << "the game shows what the profile holds";
    }
}

// A blank answered before, here or in another game, earns nothing again.
TEST(AnswerRecorder, ABlankAlreadyAnsweredEarnsNothing)
{
    TempProfile profile;
    SettingsStore store(profile.file(QStringLiteral("settings.sqlite")));
    CoinBalance coins(store);
    store.setInteger(SettingsKeys::userMoney, 80);
    AnswerRecorder recorder(store, coins, 1, 0);
    // The result says whether the blank earned anything. The second call returns false and the
    // balance stays at 80 + 2.
    EXPECT_TRUE(recorder.recordAnswer(3));
    EXPECT_FALSE(recorder.recordAnswer(3));
    EXPECT_EQ(coins.balance(), 82);
    EXPECT_EQ(store.integerForKey(SettingsKeys::userScore), 1);
}

} // namespace
