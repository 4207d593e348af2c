/*
 * Checks the coin balance from its button to its storage: the title and inset worked out from a
 * number, and changes that are saved, signalled and held within the 32-bit range. The first two
 * tests call static functions and need no store; the others put a starting sum in a temporary
 * profile and go through change().
 */
#include "CoinBalance.h"
#include "LogCapture.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "TempProfile.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// With true the inset is 105 for one digit and 5 less for each further one: 12345 has five digits,
// so 105 - 4 * 5 = 85. The minus sign is not counted, so -45 gets 100 just as 80 does. With false
// the style is the same for every balance.
TEST(CoinBalance, PadInsetNarrowsWithEachDigitAndIgnoresTheSign)
{
    const struct
    {
        qint32 balance;
        int inset;
    } cases[] = {{0, 105}, {9, 105}, {10, 100}, {80, 100}, {999, 95}, {1000, 90}, {12345, 85}, {-2, 105}, {-45, 100}};
    for (const auto &c : cases) {
        EXPECT_EQ(CoinBalance::buttonStyle(true, c.balance), (CoinBalance::ButtonStyle{40, c.inset}))
            << "balance " << c.balance;
        EXPECT_EQ(CoinBalance::buttonStyle(false, c.balance), (CoinBalance::ButtonStyle{20, 45}))
            << "balance " << c.balance;
    }
}

TEST(CoinBalance, TitleIsTheNumberAndThreeSpaces)
{
    EXPECT_EQ(CoinBalance::buttonTitle(80), QLatin1String("80   "));
    EXPECT_EQ(CoinBalance::buttonTitle(-2), QLatin1String("-2   "));
}

// Every change is durable, together with what goes with it, before anyone
// hears of it, and everyone hears of it once.
TEST(CoinBalance, EachChangeIsDurableThenSignalledOnce)
{
    TempProfile profile;
    const QString path = profile.file(QStringLiteral("settings.sqlite"));
    SettingsStore store(path);
    store.setInteger(SettingsKeys::userMoney, 80);
    ASSERT_TRUE(store.synchronize());
    CoinBalance coins(store);
    QList<qint32> heard;
    // The handler runs inside change() and opens its own store on the file, so a signal sent
    // before the commit would find the old balance there.
    QObject::connect(&coins, &CoinBalance::changed, [&](qint32 balance) {
        EXPECT_EQ(SettingsStore(path).integerForKey(SettingsKeys::userMoney), balance);
        heard.append(balance);
    });

    // A balance may go below zero: 80 - 52 = 28, then 28 - 52 = -24, then -24 + 20 = -4.
    EXPECT_EQ(coins.change(-52), 28);
    EXPECT_EQ(coins.change(-52), -24);
    // The callback sets pack 2's unlock flag as part of this change; the reopened store must hold
    // it beside the -4.
    EXPECT_EQ(coins.change(20, [&] { store.setBool(SettingsKeys::packUnlocked(2), true); }), -4);

    EXPECT_EQ(heard, (QList<qint32>{28, -24, -4}));
    SettingsStore reopened(path);
    EXPECT_EQ(CoinBalance(reopened).balance(), -4);
    EXPECT_TRUE(reopened.boolForKey(SettingsKeys::packUnlocked(2)));
}

TEST(CoinBalance, ASumBeyondTheIntegerStopsAtItsLimitAndSaysSo)
{
    constexpr qint32 highest = std::numeric_limits<qint32>::max();
    constexpr qint32 lowest = std::numeric_limits<qint32>::min();
    // The first two sums pass a limit by 5 and are cut to it. The last two start at a limit and
    // move away from it, so they are exact and nothing is logged: the message depends on the sum,
    // not on the starting balance.
    const struct
    {
        qint32 balance;
        qint32 amount;
        qint32 kept;
        bool atLimit;
    } cases[] = {{highest - 5, 10, highest, true}, {lowest + 5, -10, lowest, true}, {highest, -1, highest - 1, false},
                 {lowest, 20, lowest + 20, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 + %2").arg(c.balance).arg(c.amount).toStdString());
        TempProfile profile;
        SettingsStore store(profile.file(QStringLiteral("settings.sqlite")));
        store.setInteger(SettingsKeys::userMoney, c.balance);
        CoinBalance coins(store);
        LogCapture log;
        EXPECT_EQ(coins.change(c.amount), c.kept);
        EXPECT_EQ(coins.balance(), c.kept);
        EXPECT_EQ(LogCapture::contains(QStringLiteral("at its limit")), c.atLimit);
    }
}

} // namespace
