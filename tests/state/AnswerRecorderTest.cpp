#include "AnswerRecorder.h"
#include "CoinBalance.h"
#include "QStringPrinter.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "TempProfile.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(recorder.scoreAfterAnswer(), 8);
    recorder.recordAnswer(4);

    // Another game opening the same file sees every part of it.
    SettingsStore other(path);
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
    EXPECT_TRUE(recorder.markPackComplete());
    EXPECT_FALSE(recorder.markPackComplete());
    EXPECT_TRUE(store.boolForKey(QStringLiteral("Pack3isComplete")));
}

} // namespace
