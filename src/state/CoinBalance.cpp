#include "CoinBalance.h"

#include "SettingsKeys.h"
#include "SettingsStore.h"

qint32 CoinBalance::balance(const SettingsStore &store)
{
    return store.integerForKey(SettingsKeys::userMoney);
}

qint32 CoinBalance::change(SettingsStore &store, qint32 amount)
{
    const qint32 balance = store.addToInteger(SettingsKeys::userMoney, amount);
    store.synchronize();
    return balance;
}

int CoinBalance::digitCount(qint32 balance)
{
    int digits = 1;
    for (qint32 value = balance; value > 9 || value < -9; value /= 10)
        ++digits;
    return digits;
}

CoinBalance::ButtonStyle CoinBalance::buttonStyle(bool isPad, qint32 balance)
{
    if (!isPad)
        return {20, 45};
    return {40, 110 - 5 * digitCount(balance)};
}

QString CoinBalance::buttonTitle(qint32 balance)
{
    return QString::number(balance) + QStringLiteral("   ");
}
