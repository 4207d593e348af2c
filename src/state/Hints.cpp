/*
 * Sells help for one blank, a letter or the whole word, with the price taken through CoinBalance.
 * A bought letter lives on as a key in the settings store.
 */
#include "Hints.h"

#include "CoinBalance.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

Hints::Hints(SettingsStore &store, CoinBalance &coins, long pack, long story, const QString &answerKey)
    : store(store)
    , coins(coins)
    , pack(pack)
    , story(story)
    , answerKey(answerKey)
{
}

QString Hints::revealedLetterKey(int position) const
{
    return SettingsKeys::revealedLetter(pack, story, answerKey, position);
}

bool Hints::isLetterBought(int position) const
{
    return store.valueForKey(revealedLetterKey(position)).has_value();
}

bool Hints::canAffordLetter(const CoinBalance &coins)
{
    return coins.balance() >= letterPrice;
}

bool Hints::canAffordWholeWord(const CoinBalance &coins)
{
    // With exactly 50 coins the purchase leaves -2, which the 2 coins of the right answer bring to
    // 0.
    return coins.balance() >= wholeWordThreshold;
}

void Hints::buyLetter(int position)
{
    // The key's own text is its value: only its presence matters.
    const QString key = revealedLetterKey(position);
    // Neither the balance nor an earlier purchase is tested here, so a second call takes 20 coins
    // again.
    coins.change(-letterPrice, [&] { store.setString(key, key); });
}

void Hints::buyWholeWord(CoinBalance &coins)
{
    coins.change(-wholeWordPrice);
}
