/*
 * Checks that the first run fills an empty settings store with the starting keys, and that running
 * it again changes nothing that is already there. Each test calls FirstRun::runIfNeeded with a
 * store and a bundle of fixture packs, whose stories and blanks decide which progress keys are
 * expected. Whole store contents are compared as maps, so a surplus key fails a test just as a
 * missing or altered one does.
 */
#include "Bundle.h"
#include "FirstRun.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StoreContents.h"
#include "QStringPrinter.h"
#include "TempProfile.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

using Value = SettingsStore::Value;

// GoogleTest builds a new fixture for each test, so each one starts with its own profile and an
// empty store.
class FirstRunTest : public ::testing::Test
{
protected:
    // Must be declared before the store, whose path comes from it; members are destroyed in
    // reverse order, so the store also goes before its profile does.
    TempProfile profile;
    SettingsStore store{profile.file(QStringLiteral("settings.sqlite"))};
    Bundle fixtures{{fixturePath(QStringLiteral("packs"))}};
};

TEST_F(FirstRunTest, FreshStoreHoldsExactlyTheStartingKeys)
{
    FirstRun::runIfNeeded(store, fixtures);

    // Fixture pack 1 has stories of 2, 3 and 1 blanks, pack 2 of 2 and none;
    // packs 3 to 5 are missing and count as packs of no stories.
    QMap<QString, Value> expected{
        {QStringLiteral("hasRunAppOnceKey"), true},
        {QStringLiteral("userMoneyKEY"), qint32(80)},
        {QStringLiteral("userScoreKEY"), qint32(0)},
        {QStringLiteral("userAchievementKEY"), qint32(0)},
        {QStringLiteral("currentStoryCountSetsObjectAtIndexKEY"), qint32(0)},
        {QStringLiteral("Pack1UnlockedKEY"), true},
        {QStringLiteral("Pack1Story3CompletionKey"), false},
        {QStringLiteral("Pack2Story2CompletionKey"), false},
        {QStringLiteral("gameProgressionPack1Story0Label1"), false},
        {QStringLiteral("gameProgressionPack1Story0Label2"), false},
        {QStringLiteral("gameProgressionPack1Story1Label1"), false},
        {QStringLiteral("gameProgressionPack1Story1Label2"), false},
        {QStringLiteral("gameProgressionPack1Story1Label3"), false},
        {QStringLiteral("gameProgressionPack1Story2Label1"), false},
        {QStringLiteral("gameProgressionPack2Story0Label1"), false},
        {QStringLiteral("gameProgressionPack2Story0Label2"), false},
    };
    for (int pack = 1; pack <= 5; ++pack)
        expected.insert(SettingsKeys::packIsComplete(pack), false);
    for (int pack = 2; pack <= 5; ++pack)
        expected.insert(SettingsKeys::packUnlocked(pack), false);
    // The completion key's story number is the pack's story count: 3 for pack 1, 2 for pack 2, and
    // so 0 for the packs without stories.
    for (int pack = 3; pack <= 5; ++pack)
        expected.insert(SettingsKeys::packStoryCompletion(pack, 0), false);

    EXPECT_EQ(storeContents(store), expected);
    // The first run leaves the current pack unset.
    EXPECT_FALSE(store.valueForKey(SettingsKeys::currentPack));
    // Labels count from 1, so a story with no blanks gets no progress key at all, not even a label
    // 0.
    EXPECT_FALSE(store.valueForKey(QStringLiteral("gameProgressionPack2Story1Label0")));

    // A second store on the same file shows what was written to disk, whatever the first one holds
    // in memory.
    SettingsStore reopened(profile.file(QStringLiteral("settings.sqlite")));
    EXPECT_EQ(storeContents(reopened), expected) << "everything written is durable";
}

TEST_F(FirstRunTest, LaterLaunchesLeaveEveryKeyAsItWas)
{
    FirstRun::runIfNeeded(store, fixtures);
    // The money and the progress flag now differ from their starting values of 80 and false, so a
    // second run that wrote its defaults again would show up in the comparison. The current pack
    // is a key the first run doesn't write, and it must survive too.
    store.setInteger(SettingsKeys::userMoney, 7);
    store.setBool(SettingsKeys::progressKey(1, 0, 1), true);
    store.setInteger(SettingsKeys::currentPack, 1);
    store.synchronize();
    const QMap<QString, Value> before = storeContents(store);

    FirstRun::runIfNeeded(store, fixtures);

    EXPECT_EQ(storeContents(store), before);
}

// A damaged store whose flag was lost is salvaged with whatever else could
// be read; the first run that follows keeps all of it and fills in the rest.
TEST_F(FirstRunTest, WhatASalvageKeptIsNotOverwritten)
{
    FirstRun::runIfNeeded(store, fixtures);
    store.setInteger(SettingsKeys::userMoney, 92);
    store.setInteger(SettingsKeys::userScore, 6);
    store.setBool(SettingsKeys::progressKey(1, 1, 2), true);
    store.setBool(SettingsKeys::packUnlocked(2), true);
    // Without this flag the next call does its work again. The progress key removed below leaves
    // one gap for it to fill.
    store.removeObjectForKey(SettingsKeys::hasRunAppOnce);
    store.removeObjectForKey(SettingsKeys::progressKey(1, 0, 1));
    store.synchronize();
    // Taken after the removals, so it holds just what the salvage kept. The expected result is
    // this map plus the two removed keys: the flag set to true and the progress key back at false,
    // while the 92 coins and the score of 6 stay.
    QMap<QString, Value> salvaged = storeContents(store);

    FirstRun::runIfNeeded(store, fixtures);

    salvaged.insert(SettingsKeys::hasRunAppOnce, true);
    salvaged.insert(SettingsKeys::progressKey(1, 0, 1), false);
    EXPECT_EQ(storeContents(store), salvaged);
}

} // namespace
