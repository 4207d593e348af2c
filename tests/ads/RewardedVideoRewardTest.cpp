#include "RewardedVideoReward.h"

#include "CoinBalance.h"
#include "LogCapture.h"
#include "NotificationCenter.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "TempProfile.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint32 highest = std::numeric_limits<qint32>::max();
constexpr qint32 lowest = std::numeric_limits<qint32>::min();

TEST(RewardedVideoRewardTest, AddsTheRewardDurablyAndPostsOnce)
{
    struct Case {
        qint32 balance;
        int reward;
        qint32 expected;
        bool clamped;
    };
    const Case cases[] = {
        {80, 10, 90, false},
        {80, 0, 80, false},
        {80, -30, 50, false},
        {highest - 5, 10, highest, true},
        {lowest + 5, -10, lowest, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 + %2").arg(c.balance).arg(c.reward).toStdString());
        TempProfile profile;
        const QString file = profile.file(QStringLiteral("settings.sqlite"));
        SettingsStore store(file);
        store.setInteger(SettingsKeys::userMoney, c.balance);
        ASSERT_TRUE(store.synchronize());
        CoinBalance coins(store);

        QObject poster;
        QObject observer;
        int posts = 0;
        NotificationCenter::defaultCenter().addObserver(
            &observer, CoinBalance::updateNotification, [&](const Notification &note) {
                EXPECT_EQ(note.object, &poster);
                // Observers read a balance that is already saved.
                EXPECT_EQ(SettingsStore(file).integerForKey(SettingsKeys::userMoney), c.expected);
                ++posts;
            });
        LogCapture log;
        RewardedVideoReward::grant(coins, c.reward, &poster);

        EXPECT_EQ(posts, 1);
        EXPECT_EQ(SettingsStore(file).integerForKey(SettingsKeys::userMoney), c.expected);
        EXPECT_TRUE(LogCapture::contains(QStringLiteral("rewarded video was watched")));
        EXPECT_EQ(LogCapture::contains(QStringLiteral("at its limit")), c.clamped);
    }
}

} // namespace
