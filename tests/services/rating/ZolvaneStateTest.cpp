/*
 * Checks how the rating prompt's state moves through launches, updates and ratings, against a
 * settings file on disk. Each test drives one ZolvaneState over a store in a temporary profile,
 * then reads the values back through the state or through a second store opened on the same file,
 * which shows what was really written out. The times are passed in instead of read from the clock,
 * so periods of days are checked without waiting.
 */
#include "QStringPrinter.h"
#include "SettingsStore.h"
#include "TempProfile.h"
#include "ZolvaneConfiguration.h"
#include "ZolvaneCriteria.h"
#include "ZolvaneKeys.h"
#include "ZolvaneState.h"

#include <gtest/gtest.h>

namespace {

const QDateTime today(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);

class ZolvaneStateTest : public ::testing::Test
{
protected:
    // What the next run of the game finds.
    SettingsStore reopened() { return SettingsStore(profile.file(SettingsStore::fileNameInProfile())); }

    // Members are built from the top down: the store takes its file from the profile, and the
    // state is made from the store. Reordering them would use one before it exists.
    TempProfile profile;
    SettingsStore store{profile.file(SettingsStore::fileNameInProfile())};
    ZolvaneState state{store};
};

TEST_F(ZolvaneStateTest, TheFirstLaunchStartsACountingPeriod)
{
    EXPECT_TRUE(state.applicationLaunched(QStringLiteral("1.0"), 0, today));
    state.incrementUseCount();

    // The test's own store is not synchronized first, so finding the values here shows that the
    // state's calls put them in the file.
    const SettingsStore next = reopened();
    EXPECT_EQ(next.dateForKey(ZolvaneKeys::firstUsed), today);
    EXPECT_EQ(next.integerForKey(ZolvaneKeys::useCount), 1);
    EXPECT_EQ(next.integerForKey(ZolvaneKeys::eventCount), 0);
    EXPECT_EQ(next.stringForKey(ZolvaneKeys::lastVersionUsed), QStringLiteral("1.0"));

    EXPECT_FALSE(state.applicationLaunched(QStringLiteral("1.0"), 0, today.addDays(1))) << "the same version again";
    EXPECT_EQ(state.firstUsed(), today);
}

// An update that was never rated waits daysUntilPrompt again: with 0 days,
// the period's beginning moves a day ahead and the criteria refuse until then.
TEST_F(ZolvaneStateTest, ANewVersionNeverRatedWaitsADay)
{
    state.applicationLaunched(QStringLiteral("1.0"), 0, today.addDays(-30));
    store.setInteger(ZolvaneKeys::eventCount, 7);
    const QDateTime updated = today;

    EXPECT_TRUE(state.applicationLaunched(QStringLiteral("1.1"), 0, updated));
    EXPECT_EQ(reopened().dateForKey(ZolvaneKeys::firstUsed), updated.addDays(1));
    EXPECT_EQ(state.eventCount(), 7u) << "the counts go on";

    ZolvaneConfiguration configuration = ZolvaneConfiguration::forApplication({}, {}, QStringLiteral("1.1"));
    // The period begins at 12:00 on 2 March. 23 hours after the update is 11:00 that day, too
    // early; 24 hours is exactly the beginning, which already counts.
    EXPECT_FALSE(ZolvaneCriteria::shouldPromptForRating(configuration, state, updated.addSecs(23 * 3600)).shouldPrompt);
    EXPECT_TRUE(ZolvaneCriteria::shouldPromptForRating(configuration, state, updated.addSecs(24 * 3600)).shouldPrompt);
}

TEST_F(ZolvaneStateTest, ANewVersionAfterARatingStartsAFreshPeriod)
{
    state.applicationLaunched(QStringLiteral("1.0"), 0, today.addDays(-30));
    state.incrementUseCount();
    state.incrementEventCount();
    state.setLastReminded(today.addDays(-20));
    // The recorded rating makes the difference to an update that was never rated: the counts and
    // the reminder are cleared, and the period begins at once instead of a day later.
    state.setRatedVersion(QStringLiteral("1.0"));

    EXPECT_TRUE(state.applicationLaunched(QStringLiteral("1.1"), 0, today));
    EXPECT_EQ(state.firstUsed(), today);
    EXPECT_EQ(state.useCount(), 0u);
    EXPECT_EQ(state.eventCount(), 0u);
    EXPECT_FALSE(reopened().valueForKey(ZolvaneKeys::lastReminded));
    EXPECT_TRUE(state.ratedAnyVersion());
    EXPECT_FALSE(state.ratedThisVersion(QStringLiteral("1.1")));
}

// Store ids have outgrown 32 bits; they are kept whole.
TEST_F(ZolvaneStateTest, StoreIdsOfAnySizeAreKeptWhole)
{
    // The second id is above 4294967295; cut to 32 bits it would come back as 2148243691.
    for (const quint64 id : {quint64(987654321), quint64(6443210987)}) {
        state.setAppStoreID(id);
        SettingsStore next = reopened();
        EXPECT_EQ(ZolvaneState(next).appStoreID(), id);
    }
    store.setString(ZolvaneKeys::appStoreID, QStringLiteral("not a number"));
    EXPECT_EQ(state.appStoreID(), 0u);
}

} // namespace
