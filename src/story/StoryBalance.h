#pragma once

#include <QList>
#include <QObject>

#include <functional>

class Announcer;
class BalanceButton;
class CoinBalance;

// The balance on the story screen's balance buttons, and a word to a screen
// reader for coins won, which the player only sees.
class StoryBalance : public QObject
{
    Q_OBJECT
public:
    StoryBalance(CoinBalance &coins, QList<BalanceButton *> buttons, Announcer &announcer, bool isPad,
                 QObject *parent);

    void refresh();
    qint32 shown() const { return shownBalance; }
    // Runs change and returns the coins it brought, which the caller's own
    // news tells of instead.
    qint32 gainOf(const std::function<void()> &change);

private:
    void coinsChanged();

    CoinBalance &coins;
    QList<BalanceButton *> buttons;
    Announcer &announcer;
    bool isPad;
    qint32 shownBalance = 0;
    bool callerTellsOfGain = false;
};
