#include "CoinBalance.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "TempProfile.h"

#include <gtest/gtest.h>

namespace {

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

TEST(CoinBalance, ChangeIsDurableAtOnce)
{
    TempProfile profile;
    {
        SettingsStore store(profile.file(QStringLiteral("settings.sqlite")));
        store.setInteger(SettingsKeys::userMoney, 80);
        store.synchronize();
        EXPECT_EQ(CoinBalance::change(store, -52), 28);
        EXPECT_EQ(CoinBalance::change(store, -52), -24);
    }
    SettingsStore reopened(profile.file(QStringLiteral("settings.sqlite")));
    EXPECT_EQ(CoinBalance::balance(reopened), -24);
}

} // namespace
