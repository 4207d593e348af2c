#pragma once

#include <QString>

class CoinBalance;
class SettingsStore;

// The prices of help in the solve view and the record of letters bought for
// one blank. A bought letter and its price are one durable commit.
class Hints
{
public:
    static constexpr qint32 letterPrice = 20;
    // The whole word is offered from this balance but costs two coins more;
    // the right answer it fills in pays them back.
    static constexpr qint32 wholeWordThreshold = 50;
    static constexpr qint32 wholeWordPrice = 52;

    // answerKey is the blank's "word<n>".
    Hints(SettingsStore &store, CoinBalance &coins, long pack, long story, const QString &answerKey);

    QString revealedLetterKey(int position) const;
    bool isLetterBought(int position) const;

    static bool canAffordLetter(const CoinBalance &coins);
    static bool canAffordWholeWord(const CoinBalance &coins);
    // Remembers the letter at position and takes its price, in one commit.
    void buyLetter(int position);
    static void buyWholeWord(CoinBalance &coins);

private:
    SettingsStore &store;
    CoinBalance &coins;
    long pack;
    long story;
    QString answerKey;
};
