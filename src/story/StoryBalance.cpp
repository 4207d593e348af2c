#include "StoryBalance.h"

#include "Announcer.h"
#include "BalanceButton.h"
#include "CoinBalance.h"

#include <QScopedValueRollback>

StoryBalance::StoryBalance(CoinBalance &coins, QList<BalanceButton *> buttons, Announcer &announcer, bool isPad,
                           QObject *parent)
    : QObject(parent)
    , coins(coins)
    , buttons(std::move(buttons))
    , announcer(announcer)
    , isPad(isPad)
{
    connect(&coins, &CoinBalance::changed, this, &StoryBalance::coinsChanged);
}

void StoryBalance::refresh()
{
    shownBalance = coins.balance();
    BalanceButton::refresh(buttons, shownBalance, isPad);
}

void StoryBalance::coinsChanged()
{
    const qint32 gain = coins.balance() - shownBalance;
    refresh();
    if (gain > 0 && !callerTellsOfGain)
        announcer.announce(tr("%1 coins won: %2 in all.").arg(gain).arg(shownBalance));
}

qint32 StoryBalance::gainOf(const std::function<void()> &change)
{
    const qint32 before = shownBalance;
    {
        const QScopedValueRollback quiet(callerTellsOfGain, true);
        change();
    }
    return shownBalance - before;
}
