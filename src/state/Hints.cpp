#include "Hints.h"

#include "CoinBalance.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

Hints::Hints(SettingsStore &store, long pack, long story, const QString &answerKey)
    : store(store)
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

bool Hints::canAffordLetter(const SettingsStore &store)
{
    return CoinBalance::balance(store) >= letterPrice;
}

bool Hints::canAffordWholeWord(const SettingsStore &store)
{
    return CoinBalance::balance(store) >= wholeWordThreshold;
}

void Hints::buyLetter(int position)
{
    // The key's own text is its value: only its presence matters.
    const QString key = revealedLetterKey(position);
    store.setString(key, key);
    CoinBalance::change(store, -letterPrice);
}

void Hints::buyWholeWord(SettingsStore &store)
{
    CoinBalance::change(store, -wholeWordPrice);
}
