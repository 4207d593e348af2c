/*
 * Tests the paid hints against a settings store kept in a temporary profile: the key a bought
 * letter is saved under, its price, and the balance from which each hint can be afforded. A test
 * sets the coins through the store, acts through Hints, and reads the outcome back from the store.
 */
#include "Hints.h"
#include "CoinBalance.h"
#include "QStringPrinter.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "TempProfile.h"

#include <gtest/gtest.h>

namespace {

class HintsTest : public ::testing::Test
{
protected:
    TempProfile profile;
    // The store's file lies in the profile and the balance works on the store, so these three
    // members have to stay in this order.
    SettingsStore store{profile.file(QStringLiteral("settings.sqlite"))};
    CoinBalance coins{store};
};

TEST_F(HintsTest, ALetterIsRememberedUnderItsOwnKeyWithItsPrice)
{
    store.setInteger(SettingsKeys::userMoney, 80);
    Hints hints(store, coins, 1, 0, QStringLiteral("word3"));
    EXPECT_EQ(hints.revealedLetterKey(0), QStringLiteral("story1page0word3letter0"));
    EXPECT_FALSE(hints.isLetterBought(0));

    hints.buyLetter(0);

    SettingsStore reopened(profile.file(QStringLiteral("settings.sqlite")));
    EXPECT_EQ(reopened.stringForKey(QStringLiteral("story1page0word3letter0")),
              QStringLiteral("story1page0word3letter0"));
    EXPECT_EQ(reopened.integerForKey(SettingsKeys::userMoney), 60);
    // Every part of the key names a different blank.
    for (const Hints &other : {Hints(store, coins, 2, 0, QStringLiteral("word3")), Hints(store, coins, 1, 1, QStringLiteral("word3")),
                               Hints(store, coins, 1, 0, QStringLiteral("word4"))})
        EXPECT_FALSE(other.isLetterBought(0)) << qPrintable(other.revealedLetterKey(0));
    EXPECT_FALSE(hints.isLetterBought(1));
}

TEST_F(HintsTest, PricesHaveThresholds)
{
    const struct
    {
        qint32 balance;
        bool letter;
        bool word;
    } cases[] = {{19, false, false}, {20, true, false}, {49, true, false}, {50, true, true}, {-2, false, false}};
    for (const auto &c : cases) {
        store.setInteger(SettingsKeys::userMoney, c.balance);
        EXPECT_EQ(Hints::canAffordLetter(coins), c.letter) << c.balance;
        EXPECT_EQ(Hints::canAffordWholeWord(coins), c.word) << c.balance;
    }
    store.setInteger(SettingsKeys::userMoney, 50);
    Hints::buyWholeWord(coins);
    // Having 50 coins is enough to be allowed the word, but it takes 52, so the balance ends at
    // -2, where no hint can be afforded.
    EXPECT_EQ(store.integerForKey(SettingsKeys::userMoney), -2);
}

} // namespace
