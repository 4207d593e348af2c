#include "CoinBalance.h"

#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StateLog.h"

#include <limits>

CoinBalance::CoinBalance(SettingsStore &store, QObject *parent)
    : QObject(parent)
    , store(store)
{
}

qint32 CoinBalance::balance() const
{
    return store.integerForKey(SettingsKeys::userMoney);
}

qint32 CoinBalance::change(qint32 amount, const std::function<void()> &alongside)
{
    const qint32 balance = store.updateInteger(SettingsKeys::userMoney, [amount](qint32 current) {
        const qint64 sum = qint64(current) + amount;
        constexpr qint64 lowest = std::numeric_limits<qint32>::min();
        constexpr qint64 highest = std::numeric_limits<qint32>::max();
        const qint64 kept = qBound(lowest, sum, highest);
        if (kept != sum)
            qCWarning(lcState, "A change of %d on a balance of %d leaves the balance at its limit of %lld", amount,
                      current, kept);
        return qint32(kept);
    });
    if (alongside)
        alongside();
    if (!store.synchronize())
        qCWarning(lcState, "The balance of %d could not be saved yet", balance);
    Q_EMIT changed(balance);
    return balance;
}

void CoinBalance::writeFirstRunBalance(SettingsStore &store)
{
    store.setInteger(SettingsKeys::userMoney, firstRunBalance);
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
