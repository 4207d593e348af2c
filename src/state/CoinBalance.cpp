/*
 * Keeps the coin balance in the settings store and derives how a balance button shows it. change()
 * updates the stored integer, runs the caller's own writes, saves both together, then reads the
 * balance back and emits it. The object holds no copy of the number.
 */
#include "CoinBalance.h"

#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "StateLog.h"

#include <limits>

namespace {

qint64 clamped(qint64 sum)
{
    constexpr qint64 lowest = std::numeric_limits<qint32>::min();
    constexpr qint64 highest = std::numeric_limits<qint32>::max();
    return qBound(lowest, sum, highest);
}

} // namespace

CoinBalance::CoinBalance(SettingsStore &store, QObject *parent)
    : QObject(parent)
    , store(store)
{
}

qint32 CoinBalance::balance() const
{
    return store.integerForKey(SettingsKeys::userMoney);
}

qint32 CoinBalance::change(qint32 amount, const std::function<void()> &alongside, const QString &onceFor)
{
    // In 64 bits the sum cannot overflow: 2147483647 plus 2 gives 2147483649, which clamped()
    // brings back to 2147483647.
    const qint64 sum = qint64(balance()) + amount;
    if (sum != clamped(sum))
        qCWarning(lcState, "A change of %d on a balance of %d leaves the balance at its limit of %lld", amount,
                  balance(), clamped(sum));
    store.updateInteger(SettingsKeys::userMoney,
                        [amount](qint32 current) { return qint32(clamped(qint64(current) + amount)); }, onceFor);
    if (alongside)
        alongside();
    if (!store.synchronize())
        qCWarning(lcState, "The balance of %d could not be saved yet", balance());
    // Read again: another game on the profile may have changed it meanwhile.
    const qint32 now = balance();
    Q_EMIT changed(now);
    return now;
}

void CoinBalance::writeFirstRunBalance(SettingsStore &store)
{
    store.setInteger(SettingsKeys::userMoney, firstRunBalance);
}

int CoinBalance::digitCount(qint32 balance)
{
    int digits = 1;
    // Testing both signs avoids negating the lowest 32-bit value, which has no positive
    // counterpart. -120 goes to -12, then to -1, which makes 3 digits.
    for (qint32 value = balance; value > 9 || value < -9; value /= 10)
        ++digits;
    return digits;
}

CoinBalance::ButtonStyle CoinBalance::buttonStyle(bool isPad, qint32 balance)
{
    if (!isPad)
        return {20, 45};
    // A balance of 80 has 2 digits and gets an inset of 100; 1234 has 4 and gets 90.
    return {40, 110 - 5 * digitCount(balance)};
}

QString CoinBalance::buttonTitle(qint32 balance)
{
    return QString::number(balance) + QStringLiteral("   ");
}
